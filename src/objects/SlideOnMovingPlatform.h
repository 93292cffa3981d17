// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec2.h"
#include "platform/engine/Vec3.h"

namespace tenacts {

class SurfaceForceZone;

/// On a box: while the box's own collider is inside a conveyor's trigger (tag "SpeedUp") the box is
/// carried by the conveyor's added force, one physics step at a time, and publishes whether it really
/// moved (a box pushed against a wall does not) and how fast, for its riders. Other colliders of the
/// box's body (the corner-freeze trigger) neither pull it twice nor drag it past the belt's end.
class SlideOnMovingPlatform : public Component {
public:
    /// The conveyor stayed in last.
    Ref<SurfaceForceZone> SM;
    /// Factor on the conveyor's added force.
    float MovingSpeed = 0.5f;
    /// units per second: the conveyor's pull on the box while it moves, else zero
    Vec2 Moving;
    /// The conveyor really moved the box in the last physics step.
    bool isMoving = false;

    void onStart() override;
    void onTriggerStay(Collider2D& other) override;
    void onTriggerExit(Collider2D& other) override;

private:
    /// The box's own collider overlaps the conveyor's trigger (by their bounds).
    bool touches(const Collider2D& zone) const;

    /// world units: where the box was after the previous conveyor step
    Vec3 lastPos;
    /// The trigger SM was found on, so that staying on one conveyor looks nothing up again.
    Ref<Collider2D> zoneCollider_;
    /// The box's own collider, the one that rides the belt.
    Ref<Collider2D> body_;
    /// The physics step of the last pull: the box hears of a step once per collider of its body.
    std::uint64_t pulledStep_ = 0;
};

}  // namespace tenacts
