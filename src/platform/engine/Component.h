// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/BlockPool.h"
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

/// The moments the engine calls only on the components whose type overrides them (a bit each).
enum class Moment : std::uint8_t {
    Update = 1 << 0,
    LateUpdate = 1 << 1,
    TriggerEnter = 1 << 2,
    TriggerStay = 1 << 3,
    TriggerExit = 1 << 4,
    CollisionBegin = 1 << 5,
};
constexpr std::uint8_t kEveryMoment = 0x3F;

/// The base of every behaviour attached to an object. The engine calls the moments below; each does
/// nothing unless a behaviour overrides it. Made only through GameObject::addComponent (or a scene).
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    /// On an object yet (a component made but not added has none).
    bool attached() const { return owner_ != nullptr; }
    Transform& transform() const;

    /// A disabled component gets no frame moments; its routines go on (hiding the object stops them).
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Enabled, and its object is active with every ancestor.
    bool isActiveAndEnabled() const { return live_; }

    /// Makes a T that knows, from its type, which moments it overrides, so that the engine visits it only
    /// for those. GameObject::addComponent<T> and the scene registry make components this way; one made
    /// otherwise is visited for every moment.
    template <class T, class... Args>
    static std::unique_ptr<T> make(Args&&... args);
    /// Whether the engine calls this component at `moment` (its type overrides it).
    bool overrides(Moment moment) const { return (moments_ & static_cast<std::uint8_t>(moment)) != 0; }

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
    std::uint8_t moments_ = kEveryMoment;
    // Places in the engine's update and late-update lists (kNotListed when not in one).
    static constexpr std::uint32_t kNotListed = ~std::uint32_t{0};
    std::uint32_t updateSlot_ = kNotListed;
    std::uint32_t lateUpdateSlot_ = kNotListed;
};

namespace detail {

/// The moments among the counted ones that T (or a base between it and Component) overrides. A method
/// named in T's own class has T's member-pointer type; an inherited one keeps Component's.
template <class T>
constexpr std::uint8_t overriddenMoments() {
    std::uint8_t m = 0;
    auto add = [&m](bool overridden, Moment moment) {
        if (overridden) m |= static_cast<std::uint8_t>(moment);
    };
    add(!std::is_same_v<decltype(&T::onUpdate), void (Component::*)()>, Moment::Update);
    add(!std::is_same_v<decltype(&T::onLateUpdate), void (Component::*)()>, Moment::LateUpdate);
    add(!std::is_same_v<decltype(&T::onTriggerEnter), void (Component::*)(Collider2D&)>,
        Moment::TriggerEnter);
    add(!std::is_same_v<decltype(&T::onTriggerStay), void (Component::*)(Collider2D&)>, Moment::TriggerStay);
    add(!std::is_same_v<decltype(&T::onTriggerExit), void (Component::*)(Collider2D&)>, Moment::TriggerExit);
    add(!std::is_same_v<decltype(&T::onCollisionBegin), void (Component::*)(const Collision2D&)>,
        Moment::CollisionBegin);
    return m;
}

}  // namespace detail

template <class T, class... Args>
std::unique_ptr<T> Component::make(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    static_assert(alignof(T) <= detail::BlockPool::kAlign, "components come from the block pool");
    auto made = std::make_unique<T>(std::forward<Args>(args)...);
    made->moments_ = detail::overriddenMoments<T>();
    return made;
}

}  // namespace tenacts

// Behaviours always reach their object; spare them the second include.
#include "platform/engine/GameObject.h"
