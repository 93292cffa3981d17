// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec2.h"
#include "platform/physics/ColliderShape.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace tenacts {

class PhysicsWorld;
class Rigidbody2D;

/// The base of the 2D colliders. A collider belongs to the body of the nearest enabled Rigidbody2D on its
/// object or its ancestors; without one it is static and follows its transform when that moves. Its layer
/// is its object's. Enabled switch = Component::setEnabled; disabling it, hiding or destroying its object
/// sends onTriggerExit for every trigger pair it was in.
class Collider2D : public Component {
    // What the trigger pass reads of every collider each step, and the refresh's first checks, together on
    // the line after the base's (the component starts on a cache line, see BlockPool).
    b2Fixture* fixture_ = nullptr;        // null while waiting for its body to enter the world
    Rigidbody2D* carrierBody_ = nullptr;  // its Rigidbody2D; null on the own static body
    Vec2 fatLo_;                          // world units: the broad phase's enlarged box, as last seen
    Vec2 fatHi_;
    int proxyId_ = -1;              // the fixture's entry in Box2D's broad phase
    int candidateCount_ = 0;        // candidate pairs it is in
    std::uint32_t movedStamp_ = 0;  // the pass in which it had moved
    bool needsQuery_ = true;        // built, rebuilt or refiltered since the last pass
    bool appliedTrigger_ = false;
    bool onBodyObject_ = false;                  // the fixture's body is on the collider's own object
    const Transform* attachedParent_ = nullptr;  // the parent it had when attached (re-checked each step)
    int appliedLayer_ = 0;
    std::uint32_t index_ = 0;  // place in the world's collider list

public:
    /// The body it moves with: the nearest enabled Rigidbody2D on its object or an ancestor; null = static.
    Rigidbody2D* attachedRigidbody() const;
    /// True when the world point lies inside the collider as its transform stands now.
    bool overlapPoint(Vec2 worldPoint) const;
    /// World-space axis-aligned bounds as the transform stands now: the min corner (world units).
    Vec2 boundsMin() const;
    /// The max corner of the bounds (world units).
    Vec2 boundsMax() const;
    /// The centre of the outline (world units).
    Vec2 boundsCenter() const;

    /// Engine moments: the collider enters the world when enabled and leaves it (with its leaves sent)
    /// when disabled or destroyed.
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    /// The outline in the object's own space, before its scale, from the fields as they stand now.
    virtual detail::ColliderShape localShape() const = 0;

private:
    friend class PhysicsWorld;
    friend class TriggerPass;
    friend class ContactRecorder;

    /// The rigid body this collider should belong to now, or null.
    Rigidbody2D* findBody() const;
    /// The object of its body when that is not its own object (messages go there too), else null.
    GameObject* bodyObject() const;
    /// The outline in world space, from the fields and the transform as they stand now.
    detail::ColliderShape worldShape() const;
    /// What the outline seen from `frame` (its body's transform, turned by `frameAngle` radians) rests on.
    detail::ShapeKey shapeKey(const Transform& frame, float frameAngle) const;

    // The rest of what the trigger pass reads, and what only a rebuild or a leave needs.
    std::uint32_t id_ = 0;                      // unique in its world while registered; orders trigger pairs
    std::uint32_t category_ = 1;                // layer bit
    std::uint32_t collidesWith_ = 0xFFFFFFFFu;  // the layer's row of the collision matrix
    std::uint32_t queryStamp_ = 0;              // the pass that queried from it
    int pairCount_ = 0;                         // overlapping trigger pairs it is in
    detail::Pose2D ownPose_;                    // pose of the own static body
    b2Body* carrier_ = nullptr;                 // the Box2D body holding the fixture
    const b2Shape* shape_ = nullptr;            // the fixture's shape
    detail::ShapeKey appliedKey_;               // what the fixture was built from
    PhysicsWorld* world_ = nullptr;             // set while registered (enabled on an active object)
    b2Body* ownBody_ = nullptr;                 // the static body of a collider without a Rigidbody2D
    Ref<Rigidbody2D> attached_;
    std::vector<std::uint64_t> candidateKeys_;  // the keys of its candidate pairs (TriggerPass)

protected:
    /// For the subclass: where its outline fields (`floats` of them) lie in the object, so that a step
    /// compares them without a virtual call.
    void setOutlineFields(const float* first, std::uint8_t floats) {
        outlineAt_ = static_cast<std::uint16_t>(reinterpret_cast<const char*>(first) -
                                                reinterpret_cast<const char*>(this));
        outlineFloats_ = floats;
    }

public:
    // Last, with what each step compares them with, on one line that the subclass's outline fields end.
    /// A trigger reports overlaps (onTriggerEnter/Stay/Exit) and is passed through; a solid one collides.
    bool isTrigger = false;

private:
    std::uint8_t outlineFloats_ = 0;
    std::uint16_t outlineAt_ = 0;

public:
    /// World units, in the object's own space (so scaled and turned with it).
    Vec2 offset;
    /// 0 (ice) and up; mixed with the other collider's as the square root of the product.
    float friction = 0.4f;
    /// 0 (no bounce) to 1 (elastic); the larger of the two colliders' applies.
    float bounciness = 0.0f;
    // Changing isTrigger, offset, size, radius, friction, bounciness or the object's layer at run time takes
    // effect by the next physics step.

private:
    /// True when the offset and the subclass's outline fields are as they were when checkedStamp_ was
    /// taken (the outline rests on nothing else of the collider's own).
    bool outlineAsChecked() const;
    void keepOutlineChecked();

    // With the authored fields, all that the body's pass reads of its sole collider (see
    // PhysicsWorld::unchangedOnBody): a moving platform's collider costs that pass this one line.
    float appliedFriction_ = 0.4f;
    float appliedBounciness_ = 0.0f;
    bool checkedTrigger_ = false;  // appliedTrigger_ on this line: isTrigger as the fixture was built
    // The transform's change stamp when the pose and the shape were last checked: while neither changes,
    // a step skips the check (it would find what it found then).
    std::uint64_t checkedStamp_ = detail::kUnchecked;
    Vec2 checkedOffset_;         // offset when checkedStamp_ was taken
    float checkedOutline_[2]{};  // the subclass's outline fields then
};

}  // namespace tenacts
