// SPDX-License-Identifier: MIT
#include "platform/kit/JumpAbility.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/PlayerInput.h"

namespace tenacts {
namespace {

// Frame times are summed in floats; a timer this close to zero has run out.
constexpr float kTimerEpsilon = 1e-5f;

}  // namespace

float JumpAbility::jumpSpeed() const {
    const CharacterMotor* m = motor();
    if (!m) return 0.0f;
    const float g = std::abs(m->defaultParameters.gravity) * m->defaultParameters.ascentMultiplier;
    if (g <= 0.0f || jumpHeight <= 0.0f) return 0.0f;
    // Rising from v0 to the apex threshold vt under g, then from vt to 0 under g × k (the apex hang):
    // h = (v0² − vt²) / 2g + vt² / 2gk, solved for v0.
    const float k = std::clamp(apexGravityFactor, 0.01f, 1.0f);
    const float vt = std::max(0.0f, apexSpeedThreshold);
    const float hang = vt * vt / (2.0f * g * k);
    if (jumpHeight <= hang) return std::sqrt(2.0f * g * k * jumpHeight);
    return std::sqrt(2.0f * g * (jumpHeight - hang) + vt * vt);
}

void JumpAbility::onStart() {
    AbilityBase::onStart();
    jumpsLeft_ = numberOfJumps;
}

void JumpAbility::startJump(float verticalSpeed, bool cuttable) {
    CharacterMotor* m = motor();
    if (!m) return;
    m->setVerticalForce(verticalSpeed);
    ++jumpsStarted_;
    jumping_ = true;
    cuttable_ = cuttable;
    coyoteLeft_ = 0.0f;
    jumpsLeft_ = std::max(0, numberOfJumps - 1);
    // A tap let go before a buffered jump fired still means a short hop.
    if (PlayerInput* in = input(); cuttable && in && !in->jumpButtonPressed()) {
        m->setVerticalForce(m->speed().y * jumpCutFactor);
        cuttable_ = false;
    }
}

void JumpAbility::processAbility() {
    CharacterMotor* m = motor();
    if (!m) return;
    const float dt = Time::deltaTime();
    const bool grounded = m->isGrounded() && m->speed().y <= 0.0f;
    PlayerInput* in = input();

    if (grounded) {
        jumpsLeft_ = numberOfJumps;
        jumping_ = false;
        cuttable_ = false;
        coyoteLeft_ = coyoteTime;
    } else if (wasGrounded_ && (jumping_ || m->speed().y > 0.0f)) {
        coyoteLeft_ = 0.0f;  // launched off the ground (a jump, a trampoline): no coyote time
    }
    wasGrounded_ = grounded;
    inCoyoteTime_ = grounded || coyoteLeft_ > kTimerEpsilon;

    if (jumping_ && m->speed().y > 0.0f && in) {
        if (cuttable_ && in->jumpButtonUp()) {
            m->setVerticalForce(m->speed().y * jumpCutFactor);
            cuttable_ = false;
        }
    }
    if (jumping_ && !grounded && in && in->jumpButtonPressed())
        m->hangNearApex(apexSpeedThreshold, apexGravityFactor);

    if (authorized() && in && in->hasJumpPress(jumpBufferTime)) {
        bool forced = false;
        if (grounded && m->collisionState().isOnOneWayPlatform && in->vertical() <= -dropInputThreshold) {
            in->consumeJumpPress(jumpBufferTime);
            m->dropThroughOneWayPlatforms(dropThroughTime);
        } else if (inCoyoteTime_ && numberOfJumps > 0) {
            in->consumeJumpPress(jumpBufferTime, &forced);
            startJump(jumpSpeed(), !forced);
            return;
        } else if (!grounded && jumpsLeft_ > 0) {
            in->consumeJumpPress(jumpBufferTime, &forced);
            const int left = jumpsLeft_ - 1;
            startJump(jumpSpeed(), !forced);
            jumpsLeft_ = left;
            return;
        }
        // Otherwise the press waits in the buffer: a landing within jumpBufferTime takes it.
    }

    if (!grounded && coyoteLeft_ > kTimerEpsilon) {
        coyoteLeft_ -= dt;
        // Walking off a ledge without jumping gives up the ground jump, not the air jumps.
        if (coyoteLeft_ <= kTimerEpsilon && !jumping_)
            jumpsLeft_ = std::min(jumpsLeft_, std::max(0, numberOfJumps - 1));
    }
}

void JumpAbility::resetAbility() {
    jumpsLeft_ = numberOfJumps;
    inCoyoteTime_ = false;
    jumping_ = false;
    cuttable_ = false;
    wasGrounded_ = false;
    coyoteLeft_ = 0.0f;
}

}  // namespace tenacts
