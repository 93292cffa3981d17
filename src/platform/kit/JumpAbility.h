// SPDX-License-Identifier: MIT
#pragma once

#include "platform/kit/AbilityBase.h"

namespace tenacts {

/// Jumping: from the ground, within the coyote time after walking off a ledge, and in the air while
/// jumps are left. A press shortly before the character can jump is kept (the jump buffer) and fires as
/// soon as it can. Letting go of the button while rising cuts the jump short; holding it through the
/// apex softens gravity there. Down + jump on a one-way platform drops through it.
class JumpAbility : public AbilityBase {
public:
    /// Jumps allowed between two landings (2: a double jump).
    int numberOfJumps = 2;
    /// world units reached with the button held (from the feet's height at the take-off)
    float jumpHeight = 3.0f;
    /// seconds after walking off a ledge during which a ground jump is still allowed
    float coyoteTime = 0.1f;
    /// seconds a press is kept while no jump is possible
    float jumpBufferTime = 0.1f;
    /// Factor on the rising speed when the button is let go early (0 to 1; 1 = no cut).
    float jumpCutFactor = 0.5f;
    /// units per second; below this vertical speed, with the button held, the apex hang applies
    float apexSpeedThreshold = 2.0f;
    /// Factor on gravity during the apex hang (1 = none).
    float apexGravityFactor = 0.5f;
    /// seconds during which one-way platforms let the character drop through
    float dropThroughTime = 0.25f;
    /// Vertical input at or below minus this (0 to 1) makes a jump on a one-way platform drop through.
    float dropInputThreshold = 0.5f;

    int numberOfJumpsLeft() const { return jumpsLeft_; }
    void setNumberOfJumpsLeft(int jumps) { jumpsLeft_ = jumps; }
    /// True when the last jump check (every frame) found the character on the ground or within its
    /// coyote time after leaving it; false otherwise.
    bool isInCoyoteTime() const { return inCoyoteTime_; }
    /// True from a jump until the next landing.
    bool isJumping() const { return jumping_; }
    /// Every jump started since the character was made (ground, air and wall jumps alike): feedback
    /// compares it between frames to hear a take-off, which the jump count alone cannot tell from a
    /// refill or a trampoline setting it.
    unsigned jumpsStarted() const { return jumpsStarted_; }

    /// units per second: the take-off speed that reaches jumpHeight under the motor's gravity.
    float jumpSpeed() const;
    /// Starts a jump now at `verticalSpeed` (units per second): for the kit's abilities (grip release,
    /// wall jump). `cuttable`: letting go of the button cuts it. Uses up one jump as a ground jump does.
    void startJump(float verticalSpeed, bool cuttable);

    void onStart() override;
    void processAbility() override;
    void resetAbility() override;

private:
    int jumpsLeft_ = 2;
    bool inCoyoteTime_ = false;
    bool jumping_ = false;
    unsigned jumpsStarted_ = 0;
    bool cuttable_ = false;
    bool wasGrounded_ = false;
    float coyoteLeft_ = 0.0f;
};

}  // namespace tenacts
