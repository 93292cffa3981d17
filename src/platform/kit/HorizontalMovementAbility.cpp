// SPDX-License-Identifier: MIT
#include "platform/kit/HorizontalMovementAbility.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/GripAbility.h"
#include "platform/kit/PlatformerCharacter.h"
#include "platform/kit/PlayerInput.h"

namespace tenacts {

// Turns input into horizontal motor speed. Missing authorization, a grip or suspended input ends a
// pass before the motor is touched; otherwise the pass settles crouching and facing, picks a
// target speed and steps the current speed toward it. Overlapping suspensions keep the later end,
// and a negative time counts as zero.
void HorizontalMovementAbility::suspendInput(float seconds) {
    suspendedUntil_ = std::max(suspendedUntil_, Time::time() + static_cast<double>(std::max(0.0f, seconds)));
}

void HorizontalMovementAbility::processAbility() {
    CharacterMotor* m = motor();
    PlatformerCharacter* c = character();
    if (!authorized() || !m || !c) {
        crouching_ = false;
        return;
    }
    if (const auto* grip = grip_.on(gameObject()); grip && grip->isGripping()) {
        crouching_ = false;
        return;  // the grip holds the character; it steers nothing
    }
    if (Time::time() < suspendedUntil_) return;

    PlayerInput* in = input();
    float h = in ? in->horizontal() : 0.0f;
    const float v = in ? in->vertical() : 0.0f;
    if (std::abs(h) < inputThreshold) h = 0.0f;
    const bool grounded = m->isGrounded();
    crouching_ = grounded && v <= -crouchInputThreshold;

    if (abilitySpeedMultiplier > 0.0f) {
        if (h > 0.0f) c->faceRight();
        if (h < 0.0f) c->faceLeft();
    }

    const float target = h * walkSpeed * abilitySpeedMultiplier * (crouching_ ? crouchSpeedMultiplier : 1.0f);
    const float current = m->speed().x;
    // Speeding up means starting from rest, or keeping direction with a target at least as fast.
    // Going from 8 to -8 therefore uses the deceleration rate until the speed is no longer
    // positive.
    const bool speedingUp = target != 0.0f && (current == 0.0f || (target > 0.0f) == (current > 0.0f)) &&
                            std::abs(target) >= std::abs(current);
    const float rate = grounded ? (speedingUp ? groundAcceleration : groundDeceleration)
                                : (speedingUp ? airAcceleration : airDeceleration);
    // At a rate of 90 and a frame of 0.02 s the step is 1.8, so 0 becomes 1.8 on the way to 8.
    m->setHorizontalForce(Mathf::moveTowards(current, target, rate * Time::deltaTime()));
}

void HorizontalMovementAbility::resetAbility() {
    crouching_ = false;
    suspendedUntil_ = -1.0;
}

}  // namespace tenacts
