// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace tenacts {

/// The first component of type T on an object, as GameObject::getComponent finds it, searched for again
/// only when the object's components have changed: per-frame code reads it without a dynamic_cast.
template <class T>
class ComponentLink {
public:
    /// The component on `go` (always the same object for one link), or null.
    T* on(const GameObject& go) const {
        if (revision_ != go.componentRevision()) {
            target_ = go.getComponent<T>();
            revision_ = go.componentRevision();
        }
        return target_.get();
    }

private:
    mutable Ref<T> target_;
    mutable std::uint32_t revision_ = 0;  // objects start at 1
};

/// Every component of type T on an object, in their order there, kept like ComponentLink. The pointers
/// stay valid until the object's components change, which refreshes the list before the next read.
template <class T>
class ComponentListLink {
public:
    const std::vector<T*>& on(const GameObject& go) const {
        if (revision_ != go.componentRevision()) {
            list_ = go.getComponents<T>();
            revision_ = go.componentRevision();
        }
        return list_;
    }

private:
    mutable std::vector<T*> list_;
    mutable std::uint32_t revision_ = 0;
};

}  // namespace tenacts
