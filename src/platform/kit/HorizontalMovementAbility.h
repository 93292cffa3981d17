// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/ComponentLink.h"
#include "platform/kit/AbilityBase.h"

namespace tenacts {

class GripAbility;

/// Walking and crouching. The horizontal speed moves toward input × walkSpeed × multipliers at the
/// acceleration or deceleration of the ground or the air; holding Down on the ground crouches.
/// The character turns toward the input while it can walk (abilitySpeedMultiplier above 0).
class HorizontalMovementAbility : public AbilityBase {
public:
    /// units per second at full input
    float walkSpeed = 8.0f;
    /// units per second², toward a faster target / toward a slower one or the other way, on the ground
    float groundAcceleration = 90.0f;
    float groundDeceleration = 120.0f;
    /// units per second², the same in the air
    float airAcceleration = 60.0f;
    float airDeceleration = 40.0f;
    /// Factor on walkSpeed; 0 stops walking (and turning) altogether.
    float abilitySpeedMultiplier = 1.0f;
    /// Factor on walkSpeed while crouching; 0 = crouching stands still.
    float crouchSpeedMultiplier = 0.0f;
    /// Horizontal input below this (0 to 1) counts as none.
    float inputThreshold = 0.1f;
    /// Vertical input at or below minus this (0 to 1) crouches.
    float crouchInputThreshold = 0.5f;

    bool isCrouching() const { return crouching_; }
    /// Ignores the input for `seconds` of game time and keeps the speed as it is (a wall jump's push).
    void suspendInput(float seconds);

    void processAbility() override;
    void resetAbility() override;

private:
    bool crouching_ = false;
    double suspendedUntil_ = -1.0;
    ComponentLink<GripAbility> grip_;
};

}  // namespace tenacts
