// SPDX-License-Identifier: MIT
#include "abilities/ShotTheBox.h"

#include "feedback/AudioSystem.h"
#include "objects/SlideOnMovingPlatform.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/PlayerInput.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace tenacts {

namespace {

/// world units: how far below the character's position a box is found
constexpr float kReach = 1.0f;
/// seconds between two "kick" sounds
constexpr float kSoundRest = 0.8f;

}  // namespace

ShotTheBox::ShotTheBox() : ShootingForce(30.0f) {}

void ShotTheBox::onStart() {
    Control = getComponent<CharacterMotor>();
}

// Input and footing are tested first, so the ray is cast only while down is held and the motor
// stands on something.
void ShotTheBox::onUpdate() {
    PlayerInput* in = input();
    const CharacterMotor* motor = Control.get();
    if (!in || in->vertical() >= 0.0f || !motor || !motor->standingOn()) return;

    const Vec3 at = transform().position();
    const RaycastHit2D hit = Physics2D::raycast(at.xy(), {0.0f, -1.0f}, kReach, Filter);
    if (!hit) return;
    const GameObject* box = hit.gameObject();
    if (!box || !box->compareTag("Box")) return;
    // Keyed on the collider, so a box without a rider is remembered as such too.
    if (lastBox_ != hit.collider) {
        lastBox_ = hit.collider;
        lastSlide_ = hit.collider->getComponent<SlideOnMovingPlatform>();
    }
    // Leaves before both the force and the sound.
    if (const SlideOnMovingPlatform* slide = lastSlide_.get(); slide && slide->isMoving) return;

    // At x 5 over a box centred at 4, side is 1 and the default force is (-30, 0), to the left;
    // standing exactly on the centre counts as the left side and pushes right.
    const float side = at.x > box->transform().position().x ? 1.0f : -1.0f;
    if (Rigidbody2D* body = hit.rigidbody.get()) body->addForce(Vec2{-1.0f, 0.0f} * (ShootingForce * side));
    // The cooldown limits the sound alone; the force above is added regardless.
    if (!CoolDown) startRoutine(AudioCoolDown());
}

Routine ShotTheBox::AudioCoolDown() {
    CoolDown = true;
    if (AudioSystem* sounds = AudioSystem::init.get()) sounds->PlaySound("kick");
    co_await WaitSeconds{kSoundRest};
    CoolDown = false;
}

}  // namespace tenacts
