// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "platform/scenes/ComponentType.h"
#include "platform/scenes/TypeBuilder.h"

namespace tenacts {

namespace detail {
class RecordBuilderBase {
public:
    virtual ~RecordBuilderBase() = default;
    std::shared_ptr<RecordType> type = std::make_shared<RecordType>();
};
}  // namespace detail

/// Describes a row type R of table fields (a sound table's rows): its fields by name.
/// Used only while registering.
template <class R>
class RecordBuilder final : public detail::RecordBuilderBase {
public:
    /// A field of the row, with the same kinds as a component's.
    template <class M, class B>
    RecordBuilder& field(std::string name, M B::*member) {
        static_assert(std::is_base_of_v<B, R>, "a field of the row type or of one of its bases");
        static_assert(!std::is_function_v<M>, "a field is a data member");
        type->fields.push_back(detail::memberField<R>(std::move(name), static_cast<M R::*>(member)));
        return *this;
    }
};

}  // namespace tenacts
