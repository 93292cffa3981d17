// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/ComponentLink.h"
#include "platform/engine/Event.h"
#include "platform/engine/Vec2.h"
#include "platform/kit/AbilityBase.h"

namespace tenacts {

class HorizontalMovementAbility;

class JumpAbility;

class GripAbility;

/// Wall clinging: in the air, falling, touching a wall and pushing toward it, the character clings and
/// its fall is slowed by slowFactor; a jump press while clinging jumps off the wall.
class WallClingAbility : public AbilityBase {
public:
    /// Raised once per start of a cling: on the frame the character goes into the wall-clinging state
    /// from another state (not again while it stays there).
    static inline Event<> clingStartedEvent;

    /// The fall speed is multiplied by this once per sixtieth of a second while clinging (0 to 1; read
    /// every clinging frame, so a change applies on the next one). At 60 frames per second the slide
    /// settles at |gravity| × fallMultiplier / 60 × f / (1 − f) units per second.
    float slowFactor = 0.6f;
    /// Horizontal input (0 to 1) toward the wall needed to cling.
    float inputThreshold = 0.1f;
    /// units per second: away from the wall (x) and up (y) at a wall jump
    Vec2 wallJumpForce{10.0f, 14.0f};
    /// seconds after a wall jump during which walking input is ignored, so the push is felt
    float wallJumpInputLock = 0.12f;

    bool isClinging() const { return clinging_; }
    /// +1 when the wall is on the right, −1 on the left, 0 when not clinging.
    int clingSide() const { return clinging_ ? side_ : 0; }
    /// Jumps away from the wall now (nothing when not clinging). `cuttable`: letting go of jump cuts it.
    void wallJump(bool cuttable = true);

    void earlyProcessAbility() override;
    void processAbility() override;
    void lateProcessAbility() override;
    void resetAbility() override;

private:
    void stopClinging() { clinging_ = false; }

    bool clinging_ = false;
    int side_ = 0;
    ComponentLink<GripAbility> grip_;
    ComponentLink<JumpAbility> jump_;
    ComponentLink<HorizontalMovementAbility> walk_;
};

}  // namespace tenacts
