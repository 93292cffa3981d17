// SPDX-License-Identifier: MIT
#include "abilities/RoladPointSupport.h"

#include <cmath>

#include "feedback/AudioSystem.h"
#include "platform/engine/Log.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/GripAbility.h"
#include "platform/kit/PlatformerCharacter.h"
#include "platform/kit/PlayerInput.h"
#include "platform/kit/RespawnPoint.h"
#include "platform/physics/Collider2D.h"

namespace tenacts {

namespace {

/// seconds of swinging a release needs before it pushes
constexpr float kLeastSwing = 0.5f;
/// degrees: the pivot angles, both excluded, at which a release pushes
constexpr float kPushFrom = 50.0f;
// The turn rate falls to zero near 114.6°, inside this window, so a swing that has settled there
// can still push.
constexpr float kPushTo = 140.0f;
/// degrees per second added at an angle of 0 (times the cosine elsewhere)
constexpr float kAngleRate = 360.0f;

}  // namespace

RoladPointSupport::RoladPointSupport() : RotatingSpeed(150.0f), PushForce(50.0f) {}

void RoladPointSupport::onStart() {
    // Records the linked pivot's rest rotation before any swing has turned it.
    if (Transform* pivot = RotationPivote.get()) usePivot(*pivot);
}

// Three cases: outside a trigger only the arrow is hidden; gripping inside one turns the pivot;
// inside but not gripping, the pivot is put back and a release may push.
void RoladPointSupport::onUpdate() {
    if (!RotatGrip) {
        setActiveIfLinked(RotatingDirectionUI, false);
        return;
    }
    PlatformerCharacter* character = _Character.get();
    const GripAbility* grip = Grip.get();
    if (grip && grip->isGripping()) {
        hasJumpped = false;
        if (character) character->setAnimatorBool("RotatingGrip", true);
        if (Transform* pivot = RotationPivote.get()) {
            Angle = pivot->localEulerAngles().z;
            // With the default speed of 150 the rate is 510 at 0°, 150 at 90° and -210 at 180°, so
            // the pivot is driven back from beyond the balance angle.
            const float rate = RotatingSpeed + kAngleRate * std::cos(Angle * Mathf::kDeg2Rad);
            pivot->rotate({0.0f, 0.0f, Time::deltaTime() * rate});
        }
        // Steering changes only the way the character faces, which later decides the direction of
        // the push.
        const float steer = input() ? input()->horizontal() : 0.0f;
        if (character && steer > 0.0f) character->faceRight();
        if (character && steer < 0.0f) character->faceLeft();
        setActiveIfLinked(RotatingDirectionUI, true);
        RotatingTime += Time::deltaTime();
        return;
    }
    if (character) character->setAnimatorBool("RotatingGrip", false);
    if (Transform* pivot = RotationPivote.get()) pivot->setLocalRotation(PivRot);
    setActiveIfLinked(RotatingDirectionUI, false);
    // RotatingTime keeps its value after the release, so this holds on every following frame in
    // the trigger; hasJumpped limits it to one push.
    if (RotatingTime > kLeastSwing) ForceJump();
}

void RoladPointSupport::ForceJump() {
    if (hasJumpped) return;
    if (Angle > kPushFrom && Angle < kPushTo) {
        Log::write("jump now");
        const PlatformerCharacter* character = _Character.get();
        if (CharacterMotor* motor = Control.get(); motor && character) {
            Vec2 push = character->transform().right().xy() * PushForce;
            // Facing left reverses the push: with right at (1, 0) and a force of 50 it becomes
            // (-50, 0).
            if (!character->isFacingRight()) push = -push;
            motor->addForce(push);
        }
    }
    // Set even when the angle was outside the window, so a badly timed release uses up the chance
    // until the next grip.
    hasJumpped = true;
}

void RoladPointSupport::onTriggerEnter(Collider2D& other) {
    GameObject& piece = other.gameObject();
    if (piece.compareTag("RotatGrip")) {
        usePivot(piece.transform());
        // Swing time adds up over repeated grips inside one trigger and starts again only on
        // entry.
        RotatingTime = 0.0f;
        RotatGrip = true;
        AudioSystem::playNamed("pole_swing");
    }
    if (piece.compareTag("CheckPoint")) {
        RespawnPoint* checkpoint = piece.getComponent<RespawnPoint>();
        if (checkpoint && !checkpoint->reached) {
            AudioSystem::playNamed("ding");
            checkpoint->reached = true;
        }
    }
}

void RoladPointSupport::onTriggerExit(Collider2D& other) {
    if (!other.gameObject().compareTag("RotatGrip")) return;
    RotatGrip = false;
    AudioSystem::playNamed("pole_woosh");
}

// Only a pivot not met before is measured, at the moment of this call, so it must still be at rest
// then; a known one takes its stored rotation.
void RoladPointSupport::usePivot(Transform& pivot) {
    RotationPivote = pivot;
    for (const auto& [known, rest] : rests_) {
        if (known.get() == &pivot) {
            PivRot = rest;
            return;
        }
    }
    PivRot = pivot.localRotation();
    rests_.emplace_back(pivot, PivRot);
}

}  // namespace tenacts
