// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace tenacts {

/// A read-only view of one value of a parsed scene document. Field readers see only this, so the
/// modules that register components need not compile the JSON library. Valid while its document lives.
class SceneValue {
public:
    /// An absent value, or a view of `value` (which must outlive the view).
    SceneValue() = default;
    explicit SceneValue(const nlohmann::json* value) : value_(value) {}

    /// False for a member that is not there.
    bool present() const { return value_ != nullptr; }
    bool isNull() const;
    bool isBool() const;
    bool isNumber() const;
    /// A number without a fractional part (3 and 3.0 both count).
    bool isInteger() const;
    bool isString() const;
    bool isArray() const;
    bool isObject() const;

    /// Each accessor must only be called when the matching is*() holds.
    bool asBool() const;
    std::int64_t asInteger() const;
    double asNumber() const;
    const std::string& asString() const;

    /// Elements of an array, members of an object (0 for anything else).
    std::size_t size() const;
    SceneValue operator[](std::size_t index) const;
    /// The member with that key, or an absent value.
    SceneValue member(std::string_view key) const;
    /// Calls `visit` for each member of an object, in document order.
    void forEachMember(const std::function<void(const std::string& key, SceneValue value)>& visit) const;

    /// "a string", "a number", ... for messages.
    std::string describe() const;
    /// The value written back as compact JSON (for messages; long values are cut short).
    std::string dump() const;

    const nlohmann::json* raw() const { return value_; }

private:
    const nlohmann::json* value_ = nullptr;
};

}  // namespace tenacts
