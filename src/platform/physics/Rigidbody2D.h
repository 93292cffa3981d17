// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"
#include "platform/physics/ColliderShape.h"

class b2Body;

namespace tenacts {

class PhysicsWorld;

/// How a body moves: under forces and gravity, only by its velocity (or game code), or not at all.
enum class BodyType { Dynamic, Kinematic, Static };

/// Rigidbody2D::constraints flags; combine with |.
namespace Constraints2D {
inline constexpr int None = 0, FreezePositionX = 1, FreezePositionY = 2, FreezeRotation = 4, FreezeAll = 7;
}

/// A 2D rigid body. The colliders on its object and on its children (down to the next body) move with
/// it. While it is disabled or its object is hidden it takes no part in the world and its colliders
/// count as static ones. The physics step moves the transform; game code that sets the transform
/// teleports the body at the next step.
class Rigidbody2D : public Component {
public:
    /// Authored; call setBodyType() to change it at run time (a plain write is picked up by the next step).
    BodyType bodyType = BodyType::Dynamic;
    /// Times the world's gravity; 0 floats.
    float gravityScale = 1.0f;
    /// Kilograms; above 0 (smaller values are taken as 0.0001).
    float mass = 1.0f;
    /// Per second: the share of velocity lost to drag.
    float linearDrag = 0.0f;
    /// Constraints2D flags, honoured exactly: a frozen coordinate never changes by physics, position
    /// freezes included (game code may still move the transform).
    int constraints = Constraints2D::None;

private:
    // What each physics step reads and writes, beside the authored fields it compares. The component
    // starts on a cache line (see BlockPool) and the base fills the first one. The body pass reads the two
    // lines after it: this one (the authored fields above, what was last given to the body and what game
    // code asked of the next step) and the next. The pull and the trigger pass read only the next one.
    // What was last given to the body, so that changed fields are noticed at the next step.
    BodyType appliedType_ = BodyType::Dynamic;
    float appliedGravityScale_ = 1.0f;
    float appliedMass_ = 1.0f;
    float appliedDrag_ = 0.0f;
    int appliedConstraints_ = Constraints2D::None;
    Vec2 pendingForce_;                /// newtons, for the next step
    std::optional<Vec2> pendingMove_;  /// world units
    // The world's collider list entry of the only collider on the body's own object (the usual case), so
    // that the body's pass checks it while the body's lines are at hand; kNoCollider otherwise.
    std::uint32_t soleCollider_ = kNoCollider;
    static constexpr std::uint32_t kNoCollider = ~std::uint32_t{0};

    // The line the step shares between the body pass and the pull.
    b2Body* body_ = nullptr;
    // The transform's change stamp when syncedPose_ was taken.
    std::uint64_t syncedStamp_ = detail::kUnchecked;
    // The change stamp the transform had just before the last step slid it without turning it, while
    // nothing else has changed it since (else kUnchecked): a collider on the body's own object that was
    // checked at that stamp still has the outline it had in the body's frame.
    std::uint64_t slidFrom_ = detail::kUnchecked;
    // The transform's pose as the last step left it (and, once the step has begun, as it starts).
    detail::Pose2D syncedPose_;
    Vec2 positionBeforeStep_;       // world units; frozen axes are held here
    float angleBeforeStep_ = 0.0f;  // radians, the body's own angle before the step
    Vec2 velocityBeforeMove_;       /// units per second
    std::uint32_t movedPass_ = 0;   // the trigger pass due to see it moved or rebuilt (TriggerPass::nextPass)
    bool massDirty_ = true;
    bool moving_ = false;  // a movePosition is under way in this step
    // The position freezes of appliedConstraints_, so that the pull reads nothing off this line.
    std::uint8_t heldAxes_ = Constraints2D::None;

public:
    /// Units per second. A frozen axis reads and stays 0.
    Vec2 velocity() const;
    /// Units per second, at once; the frozen axes are dropped.
    void setVelocity(Vec2 v);
    /// Degrees per second, counter-clockwise; 0 while rotation is frozen.
    float angularVelocity() const;
    /// Degrees per second, counter-clockwise, at once; ignored while rotation is frozen.
    void setAngularVelocity(float degreesPerSecond);
    /// Newtons, applied continuously over the next physics step (then cleared): call it once per physics
    /// step, from a physics message or a routine waiting for the step, for a steady force.
    void addForce(Vec2 force);
    /// Newton seconds, changing the velocity at once.
    void addImpulse(Vec2 impulse);
    /// World units: the body's position (the transform follows it after each step).
    Vec2 position() const;
    /// Moves the body to `p` (world units) over the next physics step, touching what it passes on the way;
    /// meant for kinematic bodies. A static body is placed there at the next step.
    void movePosition(Vec2 p);
    /// Changes the body type at once.
    void setBodyType(BodyType t);
    /// A resting body stops being simulated until something touches it or game code moves it.
    bool isSleeping() const;
    /// Simulates a sleeping body again from the next step.
    void wakeUp();

    /// Engine moments: the body enters the world when enabled and leaves it when disabled or destroyed.
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    friend class TriggerPass;

    PhysicsWorld* world_ = nullptr;  // set while the body is in a world
    std::size_t index_ = 0;          // place in the world's body list
    int ownColliders_ = 0;           // colliders on its own object whose fixtures it holds

    // Held while the body is out of a world, and given to it on entering one.
    Vec2 pendingVelocity_;
    float pendingAngularVelocity_ = 0.0f;  /// degrees per second
    Vec2 pendingImpulse_;                  /// newton seconds, for a body not yet in a world
};

}  // namespace tenacts
