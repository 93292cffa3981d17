// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentLink.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec2.h"
#include "platform/engine/Vec3.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit2D.h"

namespace tenacts {

class BoxCollider2D;
class Collider2D;
class PlatformerCharacter;
class MovingPlatform;
class SurfaceForceZone;

/// The motor's tunable physics, read every frame: changes made in place apply from the next move.
struct CharacterMotorParameters {
    /// units per second², along y; negative pulls down
    float gravity = -40.0f;
    /// factor on gravity while moving down (1 = plain gravity; 0 = none)
    float fallMultiplier = 1.5f;
    /// factor on gravity while moving up (1 = plain gravity; 0 = none)
    float ascentMultiplier = 1.0f;
    /// units per second; speed and external force are clamped to plus or minus this, per component
    Vec2 maxVelocity{20.0f, 25.0f};
};

/// What the last move touched. Contacts count within the skin plus a hair, so resting on ground or
/// leaning on a wall reads as colliding; above, the hair is wider, so that a body resting on the head
/// (which the physics keeps a little apart) reads as pressing on every frame.
struct CharacterMotorState {
    bool isCollidingBelow = false;
    bool isCollidingAbove = false;
    bool isCollidingLeft = false;
    bool isCollidingRight = false;
    bool wasGroundedLastFrame = false;
    /// True on the one move that landed.
    bool justGotGrounded = false;
    bool isOnOneWayPlatform = false;
    bool isOnMovingPlatform = false;

    bool isGrounded() const { return isCollidingBelow; }
    bool isCollidingSides() const { return isCollidingLeft || isCollidingRight; }
};

/// The character's collision-aware mover. It is not a dynamic body: each frame it moves its own
/// transform by its speed, casting rays against the platform layers so that it stops at solids. One-way
/// platforms block only from above; what it stands on carries it (moving platforms, boxes, conveyor
/// zones). Disable it to stop all movement and gravity. Driven by the PlatformerCharacter on its
/// object; moves by itself when there is none or it is disabled. Its object's Rigidbody2D is made
/// kinematic (one is added when there is none), so that triggers see the character while physics
/// never moves it.
///
/// It never ends a move inside a solid, whatever moved the transform in between (a wind zone, a
/// carried box, a platform moving into it): the side, top and solid bottom rays start on the box's
/// centre lines, so anything that came up to half the box's width (or height) into it since the last
/// move is found and the character is put back at its face. Pressed between a solid above and the
/// ground, it stays on the ground and reads colliding above and below. A push made after its move in
/// the same frame is undone in its late update. Rising into a ceiling's corner by at most
/// cornerCorrection slides it around the corner instead of stopping the jump.
class CharacterMotor : public Component {
public:
    CharacterMotor();

    /// Authored defaults, read and written in place (see CharacterMotorParameters).
    CharacterMotorParameters defaultParameters;
    /// Authored: layers that stop the motor.
    LayerMask platformMask;
    /// Authored: the layers among them that block only from above.
    LayerMask oneWayPlatformMask;
    /// Authored: rays per side (at least 2) and per top/bottom edge (at least 2).
    int numberOfHorizontalRays = 6;
    int numberOfVerticalRays = 4;
    /// world units; rays start this far inside the collider
    float skinWidth = 0.02f;
    /// world units; while grounded and not rising, ground this close below is snapped to (keeps contact
    /// on platforms that move down)
    float groundSnapDistance = 0.1f;
    /// world units; a rise blocked only by this much of a ceiling's corner (measured across the head)
    /// moves the character aside and goes on. 0 = off.
    float cornerCorrection = 0.15f;
    /// Authored, optional: the collider that gives the motor its size; null = the BoxCollider2D on this
    /// object.
    Ref<BoxCollider2D> bodyCollider;

    /// units per second
    Vec2 speed() const { return speed_; }
    /// units per second; the forces added since the last move
    Vec2 externalForce() const { return externalForce_; }

    /// Adds to the speed and to the external force, then clamps both per component to plus or minus
    /// maxVelocity. Units per second. Any time; takes effect on the next move.
    void addForce(Vec2 force);
    void addHorizontalForce(float x) { addForce({x, 0.0f}); }
    void addVerticalForce(float y) { addForce({0.0f, y}); }
    /// Replaces the speed and the external force with `force`, clamped per component.
    void setForce(Vec2 force);
    /// Replaces one component of the speed (and of the external force), clamped.
    void setHorizontalForce(float x);
    void setVerticalForce(float y);

    const CharacterMotorState& collisionState() const { return state_; }
    bool isGrounded() const { return state_.isCollidingBelow; }
    /// The collider under the character after the last move, or null.
    Collider2D* standingOn() const { return standingOn_.get(); }
    Collider2D* standingOnLastFrame() const { return standingOnLastFrame_.get(); }
    /// The last object that the upward rays touched among those tagged "Box" or "Ground" and moving
    /// platforms. Never cleared; it changes only when another such object is touched.
    GameObject* lastObjectAbove() const { return lastObjectAbove_.get(); }

    /// world units: the collider's size, and its world bounds at the current position
    float width() const;
    float height() const;
    Vec2 boundsMin() const;
    Vec2 boundsMax() const;
    Vec2 boundsCenter() const { return (boundsMin() + boundsMax()) * 0.5f; }

    /// Gravity on or off (gripping turns it off); the speed is kept.
    void setGravityActive(bool active) { gravityActive_ = active; }
    bool gravityActive() const { return gravityActive_; }
    /// For the next move only: the fall speed is multiplied by `factor` per sixtieth of a second
    /// (wall clinging). 1 = no slowing.
    void slowFall(float factor) { fallSlowFactor_ = factor; }
    /// For the next move only: while the vertical speed is within plus or minus `speedThreshold` (units
    /// per second), gravity is multiplied by `factor` (the apex hang). The move splits at the threshold,
    /// so the hang starts exactly there, not at the next frame.
    void hangNearApex(float speedThreshold, float factor) {
        hangThreshold_ = speedThreshold;
        hangFactor_ = factor;
    }
    /// One-way platforms do not hold the character for `seconds` of game time (dropping through).
    void dropThroughOneWayPlatforms(float seconds);

    /// Stops the motor dead: speed, external force and collision state cleared (a respawn, a teleport).
    void resetMotion();
    /// Recomputes the collision state where the character is now, without moving it (the end of a
    /// take-over). Speed and forces are kept.
    void refreshContacts();
    /// One frame of movement with the frame's scaled delta time; at most once per frame. The
    /// PlatformerCharacter calls it; nothing else needs to.
    void move();

    /// For SurfaceForceZone: a trigger zone the character is inside (its added force carries it).
    void enterForceZone(SurfaceForceZone& zone);
    void exitForceZone(SurfaceForceZone& zone);

    void onCreate() override;
    void onEnable() override;
    void onStart() override { started_ = true; }
    void onUpdate() override;
    void onLateUpdate() override;

private:
    struct Box {
        Vec2 min;
        Vec2 max;
        Box shifted(Vec2 d) const { return {min + d, max + d}; }
        Vec2 center() const { return (min + max) * 0.5f; }
    };
    /// The nearest surface a fan of rays found: room is the free distance beyond the box's face
    /// (negative when the surface is inside the box); hit is null when nothing was found.
    struct Probe {
        float room;
        RaycastHit2D hit;
    };
    Box box() const;
    Probe probeSide(const Box& b, int side, float beyond) const;
    Probe probeAbove(const Box& b, float beyond) const;
    Probe probeBelow(const Box& b, float beyond) const;
    float overlapCorrection(const Box& b) const;
    void castHorizontal(const Box& b, float& dx);
    void castVertical(Box& b, float& dx, float& dy);
    bool tryCornerCorrection(Box& b, float& dx, float dy, Probe& above);
    Vec2 surfaceVelocity() const;
    void clampAll();
    float integrateVertical(float dt);
    bool droppingThrough() const;
    void noteObjectAbove(const RaycastHit2D& hit);
    /// On the moving platforms' layer, or under a MovingPlatform.
    bool isMovingPlatformObject(const GameObject& go,
                                const ParentComponentLink<MovingPlatform>& platform) const;

    Vec2 speed_;
    Vec2 externalForce_;
    CharacterMotorState state_;
    Ref<Collider2D> standingOn_;
    Ref<Collider2D> standingOnLastFrame_;
    Vec3 standingOnPosition_;
    Ref<GameObject> lastObjectAbove_;
    std::vector<Ref<SurfaceForceZone>> zonesInside_;
    bool gravityActive_ = true;
    float fallSlowFactor_ = 1.0f;
    float hangThreshold_ = 0.0f;
    float hangFactor_ = 1.0f;
    double dropThroughUntil_ = -1.0;
    std::uint64_t movedFrame_ = 0;
    bool movedOnce_ = false;
    bool started_ = false;
    ComponentLink<BoxCollider2D> ownBox_;
    ComponentLink<Collider2D> ownCollider_;
    ComponentLink<PlatformerCharacter> character_;
    // The ground's and the ceiling's moving platform and the ground's force zone, asked for every frame.
    ParentComponentLink<MovingPlatform> groundPlatform_;
    ParentComponentLink<MovingPlatform> abovePlatform_;
    ParentComponentLink<SurfaceForceZone> groundZone_;
    Vec3 positionAfterMove_;
    // The "MovingPlatform" layer's number, for the layer table of that revision.
    mutable int movingPlatformLayer_ = -1;
    mutable std::uint32_t layersRevision_ = 0;  // the table's revisions start at 1
};

}  // namespace tenacts
