// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace tenacts {

/// The first component of type T on an object, as GameObject::getComponent finds it, searched for again
/// only when the object's components have changed: per-frame code reads it without a dynamic_cast. While
/// no object anywhere has changed its components, a read touches nothing but the link itself (a step
/// with thousands of moving platforms reads one a platform).
template <class T>
class ComponentLink {
public:
    /// The component on `go` (always the same object for one link), or null.
    T* on(const GameObject& go) const {
        const std::uint32_t any = GameObject::anyComponentRevision();
        if (any == anyRevision_) return target_;
        if (revision_ != go.componentRevision()) {
            target_ = go.getComponent<T>();
            revision_ = go.componentRevision();
        }
        anyRevision_ = any;
        return target_;
    }

private:
    // A plain pointer is safe: a component starts being destroyed (and moves both revisions) before it
    // goes, so a kept target whose revisions still hold is alive.
    mutable T* target_ = nullptr;
    mutable std::uint32_t revision_ = 0;     // objects start at 1
    mutable std::uint32_t anyRevision_ = 0;  // GameObject::anyComponentRevision starts at 1
};

/// Every component of type T on an object, in their order there, kept like ComponentLink. The pointers
/// stay valid until the object's components change, which refreshes the list before the next read.
template <class T>
class ComponentListLink {
public:
    const std::vector<T*>& on(const GameObject& go) const {
        const std::uint32_t any = GameObject::anyComponentRevision();
        if (any == anyRevision_) return list_;
        if (revision_ != go.componentRevision()) {
            list_ = go.getComponents<T>();
            revision_ = go.componentRevision();
        }
        anyRevision_ = any;
        return list_;
    }

private:
    mutable std::vector<T*> list_;
    mutable std::uint32_t revision_ = 0;
    mutable std::uint32_t anyRevision_ = 0;
};

/// What GameObject::getComponentInParent<T>() finds from an object, searched for again only when that
/// object or one of its ancestors changed its components, its activity or its parent: each read walks the
/// chain comparing what it kept, without a dynamic_cast. One link serves any object it is asked about.
template <class T>
class ParentComponentLink {
public:
    T* from(const GameObject& go) const {
        if (!same(go)) {
            chain_.clear();
            for (const Transform* t = &go.transform(); t; t = t->parent()) {
                const GameObject& each = t->gameObject();
                chain_.push_back({&each, each.componentRevision(), each.activeInHierarchy()});
            }
            target_ = go.getComponentInParent<T>();
        }
        return target_.get();
    }

private:
    struct Kept {
        const GameObject* object;
        std::uint32_t revision;
        bool active;
    };

    bool same(const GameObject& go) const {
        std::size_t i = 0;
        for (const Transform* t = &go.transform(); t; t = t->parent(), ++i) {
            const GameObject& each = t->gameObject();
            if (i == chain_.size()) return false;
            const Kept& k = chain_[i];
            if (k.object != &each || k.revision != each.componentRevision() ||
                k.active != each.activeInHierarchy())
                return false;
        }
        return i == chain_.size() && i > 0;
    }

    mutable std::vector<Kept> chain_;
    mutable Ref<T> target_;
};

}  // namespace tenacts
