// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/ComponentLink.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec2.h"
#include "platform/kit/AbilityBase.h"

namespace tenacts {

class JumpAbility;

class GripPoint;

/// Catching grip points: in the air, a GripPoint that comes within catchDistance of the character's
/// collider is caught; the character then hangs below it (gravity off, speed zero) and follows it as it
/// moves. Jump lets go with a jump; Down lets go and drops. A zipline glides the hanging character and
/// throws it off with forceDetach.
class GripAbility : public AbilityBase {
public:
    /// world units from the grip point to the character's position while hanging
    Vec2 hangOffset{0.0f, -0.8f};
    /// world units around the collider within which a grip point is caught
    float catchDistance = 0.2f;
    /// seconds after letting go before any grip point can be caught again
    float regripDelay = 0.35f;
    /// Down (vertical input at or below minus dropInputThreshold) lets go without a jump.
    bool dropWithDown = true;
    float dropInputThreshold = 0.5f;

    /// True while the character hangs from a grip point (its movement state is Gripping).
    bool isGripping() const { return gripping_; }
    /// True while a zipline glides the hanging character.
    bool isGliding() const { return gripping_ && gliding_; }
    GripPoint* currentGripPoint() const;

    /// While gripping: turns the model to face `direction` (1 right, −1 left; mirrored when the model's x
    /// scale is negative) and stops the kit turning the model on changes of direction until the grip ends.
    void startGliding(int direction);
    /// While gripping: lets go as if jumping — gravity back on, placed at the grip point, "Gripping"
    /// cleared, `force` (units per second) added to the motor, the model turning again.
    void forceDetach(Vec2 force);
    /// Lets go and drops, without a jump. Nothing when not gripping.
    void release();

    void earlyProcessAbility() override;
    void lateProcessAbility() override;
    void resetAbility() override;
    void onLateUpdate() override;

private:
    void grip(GripPoint& point);
    void letGo();
    void holdAtPoint();

    bool gripping_ = false;
    bool gliding_ = false;
    Ref<GripPoint> point_;
    double regripAt_ = -1.0;
    ComponentLink<JumpAbility> jump_;
};

}  // namespace tenacts
