// SPDX-License-Identifier: MIT
#include "platform/kit/WallClingAbility.h"

#include "platform/kit/CharacterMotor.h"
#include "platform/kit/GripAbility.h"
#include "platform/kit/HorizontalMovementAbility.h"
#include "platform/kit/JumpAbility.h"
#include "platform/kit/PlatformerCharacter.h"
#include "platform/kit/PlayerInput.h"

namespace tenacts {

// Holds a falling character against a wall it pushes toward, and turns a jump press into a leap
// away from it. The early step spends a buffered press on the cling left from the previous frame,
// the main step decides whether the cling starts, goes on or ends, and the late step drops it on
// the ground. clinging_ and side_ carry the state between these steps.
void WallClingAbility::wallJump(bool cuttable) {
    CharacterMotor* m = motor();
    if (!clinging_ || !m) return;
    const float away = side_ > 0 ? -1.0f : 1.0f;
    stopClinging();
    m->setHorizontalForce(away * wallJumpForce.x);
    if (auto* jump = jump_.on(gameObject())) {
        jump->startJump(wallJumpForce.y, cuttable);
    } else {
        m->setVerticalForce(wallJumpForce.y);
    }
    if (PlatformerCharacter* c = character()) c->face(away > 0.0f ? FacingSide::Right : FacingSide::Left);
    // Without this lock, input still held toward the wall would work against the push at once.
    if (auto* walk = walk_.on(gameObject())) walk->suspendInput(wallJumpInputLock);
}

void WallClingAbility::earlyProcessAbility() {
    if (!clinging_) return;
    PlayerInput* in = input();
    if (!authorized() || !in) return;
    const auto* jump = jump_.on(gameObject());
    // With no jump ability the buffer is 0, so in effect only a press from this moment counts.
    const float buffer = jump ? jump->jumpBufferTime : 0.0f;
    bool forced = false;
    // A forced press has no held button behind it, so its jump is not cuttable.
    if (in->consumeJumpPress(buffer, &forced)) wallJump(!forced);
}

void WallClingAbility::processAbility() {
    CharacterMotor* m = motor();
    PlatformerCharacter* c = character();
    PlayerInput* in = input();
    const auto* grip = grip_.on(gameObject());
    if (!authorized() || !m || !c || !in || (grip && grip->isGripping())) {
        stopClinging();
        return;
    }
    const CharacterMotorState& s = m->collisionState();
    const float h = in->horizontal();
    int wall = 0;
    if (h >= inputThreshold && s.isCollidingRight) wall = 1;
    if (h <= -inputThreshold && s.isCollidingLeft) wall = -1;
    // Upward speed rules a cling out, so a character just thrown off a wall cannot catch it again
    // while rising.
    const bool canCling = wall != 0 && !s.isCollidingBelow && m->speed().y <= 0.0f;
    if (!canCling) {
        stopClinging();
        return;
    }
    if (!clinging_ || side_ != wall) {
        // The character's state can still say WallClinging when a cling is retaken or changes
        // sides, and then the event stays quiet.
        const bool fromAnotherState = c->movementState() != MovementState::WallClinging;
        clinging_ = true;
        side_ = wall;
        if (fromAnotherState) clingStartedEvent.raise();
    }
    m->slowFall(slowFactor);
}

void WallClingAbility::lateProcessAbility() {
    const CharacterMotor* m = motor();
    if (clinging_ && m && m->isGrounded()) stopClinging();
}

void WallClingAbility::resetAbility() {
    clinging_ = false;
    side_ = 0;
}

}  // namespace tenacts
