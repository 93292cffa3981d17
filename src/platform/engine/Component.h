// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace tenacts {

class Collider2D;
class GameObject;
class Guides;
class RoutineScheduler;
class Transform;
struct Collision2D;

namespace detail {
struct RoutineTask;
}

/// The base of every behaviour attached to an object. The engine calls the moments below; each does
/// nothing unless a behaviour overrides it. Made only through GameObject::addComponent (or a scene).
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    /// A disabled component gets no frame moments; its routines go on (hiding the object stops them).
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Enabled, and its object is active with every ancestor.
    bool isActiveAndEnabled() const { return live_; }

    /// Look-ups on the component's own object, as GameObject has them.
    template <class T, class Owner = GameObject>
    T* getComponent() const {
        return static_cast<Owner*>(owner_)->template getComponent<T>();
    }

    /// Starts a timed routine owned by this component; its first step runs before this returns.
    /// Ignored (the routine never runs) when the object is not active.
    void startRoutine(Routine routine);
    /// Ends every routine this component started; none of them is resumed again.
    void stopAllRoutines();
    int runningRoutineCount() const { return static_cast<int>(routines_.size()); }

    // The moments, in the order the engine calls them.
    /// Once, when the object is first active (before any first frame); references are resolved.
    virtual void onCreate() {}
    virtual void onEnable() {}
    /// Once, on the first frame the component is active and enabled, before its first onUpdate.
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    /// Once per physics step while a collider overlaps a trigger of this object (or its body's children).
    virtual void onTriggerEnter(Collider2D& /*other*/) {}
    virtual void onTriggerStay(Collider2D& /*other*/) {}
    virtual void onTriggerExit(Collider2D& /*other*/) {}
    virtual void onCollisionBegin(const Collision2D& /*collision*/) {}
    virtual void onDisable() {}
    /// Once, when the engine destroys the component (only if onCreate ran).
    virtual void onDestroy() {}
    /// When guides are switched on in the desktop game: draws authoring aids.
    virtual void onDrawGuides(Guides& /*guides*/) {}

private:
    friend class Engine;
    friend class GameObject;
    friend class RoutineScheduler;

    GameObject* owner_ = nullptr;
    std::vector<detail::RoutineTask*> routines_;
    bool enabled_ = true;
    bool created_ = false;  // onCreate ran
    bool live_ = false;     // onEnable ran without a matching onDisable
    bool started_ = false;  // onStart ran
    bool startQueued_ = false;
    bool destroying_ = false;
};

}  // namespace tenacts

// Behaviours always reach their object; spare them the second include.
#include "platform/engine/GameObject.h"
