// SPDX-License-Identifier: MIT
#include "platform/kit/GripAbility.h"

#include <algorithm>
#include <limits>

#include "platform/engine/Time.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/GripPoint.h"
#include "platform/kit/JumpAbility.h"
#include "platform/kit/PlatformerCharacter.h"
#include "platform/kit/PlayerInput.h"

namespace tenacts {

// Moves the character between free movement and hanging from a point. The late pass looks for a
// point in reach and calls grip(); from then on the early pass watches for a lost point, a jump or
// Down, while the late pass and onLateUpdate pin the position to the point. Each way out goes
// through letGo(), which undoes the hold; apart from a reset, the caller then sets the movement
// state. point_ can become null while gripping_ is still true, so the code that follows the point
// checks it.
GripPoint* GripAbility::currentGripPoint() const {
    return gripping_ ? point_.get() : nullptr;
}

void GripAbility::holdAtPoint() {
    const GripPoint* p = point_.get();
    if (!p) return;
    const Vec3 at = p->transform().position();
    Transform& t = transform();
    // With the default offset, a point at (2, 5) puts the character at (2, 4.2); its own z stays.
    t.setPosition({at.x + hangOffset.x, at.y + hangOffset.y, t.position().z});
}

void GripAbility::grip(GripPoint& point) {
    gripping_ = true;
    gliding_ = false;
    point_ = point;
    if (CharacterMotor* m = motor()) {
        m->setForce({});
        m->setGravityActive(false);
    }
    holdAtPoint();
    if (PlatformerCharacter* c = character()) {
        c->setMovementState(MovementState::Gripping);
        c->setAnimatorBool("Gripping", true);
    }
}

void GripAbility::letGo() {
    // Must run before point_ is cleared, so the character leaves from where the point is now, not
    // from the last pin.
    holdAtPoint();
    // Read before the flags are cleared, because the model's turning was switched off only if a
    // glide began.
    const bool wasGliding = gliding_;
    gripping_ = false;
    gliding_ = false;
    point_ = nullptr;
    // The point is still in reach at this moment, so without the delay the late pass could catch
    // it again at once.
    regripAt_ = Time::time() + static_cast<double>(regripDelay);
    if (CharacterMotor* m = motor()) m->setGravityActive(true);
    if (PlatformerCharacter* c = character()) {
        c->setAnimatorBool("Gripping", false);
        if (wasGliding) c->rotateModelOnDirectionChange = true;
    }
}

void GripAbility::release() {
    if (!gripping_) return;
    letGo();
    if (PlatformerCharacter* c = character()) c->setMovementState(MovementState::Falling);
}

void GripAbility::forceDetach(Vec2 force) {
    if (!gripping_) return;
    letGo();
    if (CharacterMotor* m = motor()) m->addForce(force);
    // Leaves the air jumps: 2 allowed jumps give 1 left, and 0 allowed stays 0.
    if (auto* jump = jump_.on(gameObject())) jump->setNumberOfJumpsLeft(std::max(0, jump->numberOfJumps - 1));
    if (PlatformerCharacter* c = character()) {
        c->setMovementState(MovementState::Jumping);
        c->rotateModelOnDirectionChange = true;
    }
}

void GripAbility::startGliding(int direction) {
    PlatformerCharacter* c = character();
    if (!gripping_ || !c) return;
    gliding_ = true;
    const FacingSide side = direction >= 0 ? FacingSide::Right : FacingSide::Left;
    c->rotateModelOnDirectionChange = false;
    c->face(side);
    const GameObject* model = c->characterModel.get();
    const bool mirrored = model && model->transform().localScale().x < 0.0f;
    // A model mirrored by a negative x scale is turned to the opposite side, so that it appears to
    // look along the glide.
    c->turnModelToward(mirrored ? (side == FacingSide::Right ? FacingSide::Left : FacingSide::Right) : side);
}

void GripAbility::earlyProcessAbility() {
    if (!gripping_) return;
    if (!point_ || !point_->isActiveAndEnabled() || !authorized()) {
        release();
        return;
    }
    PlayerInput* in = input();
    if (!in) return;
    const auto* jumpAbility = jump_.on(gameObject());
    bool forced = false;
    if (in->consumeJumpPress(jumpAbility ? jumpAbility->jumpBufferTime : 0.0f, &forced)) {
        letGo();
        if (auto* jump = jump_.on(gameObject())) {
            jump->startJump(jump->jumpSpeed(), !forced);
        }
        if (PlatformerCharacter* c = character()) c->setMovementState(MovementState::Jumping);
        return;
    }
    if (dropWithDown && in->vertical() <= -dropInputThreshold) release();
}

void GripAbility::lateProcessAbility() {
    if (gripping_) {
        holdAtPoint();
        return;
    }
    CharacterMotor* m = motor();
    if (!authorized() || !m || m->isGrounded() || Time::time() < regripAt_) return;
    // The catch zone is the collider's box grown on each side: with 0.2, a box from x 1 to 2
    // catches points from 0.8 to 2.2.
    const Vec2 lo = m->boundsMin() - Vec2{catchDistance, catchDistance};
    const Vec2 hi = m->boundsMax() + Vec2{catchDistance, catchDistance};
    const Vec2 center = m->boundsCenter();
    GripPoint* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (GripPoint* p : GripPoint::active()) {
        const Vec2 at = p->transform().position().xy();
        if (at.x < lo.x || at.x > hi.x || at.y < lo.y || at.y > hi.y) continue;
        const float d = (at - center).lengthSquared();
        if (d < best) {
            best = d;
            nearest = p;
        }
    }
    if (nearest) grip(*nearest);
}

void GripAbility::onLateUpdate() {
    // After every update: whatever moved the grip point this frame (a zipline, a rotating arm) has moved it.
    if (gripping_) holdAtPoint();
}

void GripAbility::resetAbility() {
    if (gripping_) letGo();
    // Overrides the delay letGo() has just set, so a point can be caught right after a reset.
    regripAt_ = -1.0;
}

}  // namespace tenacts
