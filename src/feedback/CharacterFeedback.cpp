// SPDX-License-Identifier: MIT
#include "feedback/CharacterFeedback.h"

#include <algorithm>
#include <cmath>

#include "feedback/AudioSystem.h"
#include "feedback/CharacterPoses.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/JumpAbility.h"
#include "platform/kit/PlatformerCharacter.h"
#include "platform/render/MeshRenderer.h"

namespace tenacts {

namespace {

/// units per second of fall that give the fullest squash
constexpr float kHardLanding = 16.0f;

}  // namespace

// Caches the sibling components and each mesh's authored alpha, which setModelAlpha later scales.
// The meshes are gathered once, so one added afterwards is neither cleared nor faded. The jump
// count starts at its present value, so earlier jumps play no sound.
void CharacterFeedback::onCreate() {
    character_ = gameObject().getComponent<PlatformerCharacter>();
    motor_ = gameObject().getComponent<CharacterMotor>();
    jump_ = gameObject().getComponent<JumpAbility>();
    if (const JumpAbility* j = jump_.get()) jumpsSeen_ = j->jumpsStarted();
    auto keep = [this](const GameObject* look) {
        if (!look) return;
        // A mesh reached through both Model and Looks is stored twice with the same alpha, as
        // nothing is faded yet, so the second write merely repeats the first.
        for (MeshRenderer* shape : look->getComponentsInChildren<MeshRenderer>(true))
            shapes_.emplace_back(Ref<MeshRenderer>(shape), shape->alpha());
    };
    keep(Model.get());
    for (const Ref<GameObject>& look : Looks) keep(look.get());
}

void CharacterFeedback::onEnable() {
    PlatformerCharacter::diedEvent.add(*this, &CharacterFeedback::onDied);
    PlatformerCharacter::revivedEvent.add(*this, &CharacterFeedback::onRevived);
}

void CharacterFeedback::onDisable() {
    PlatformerCharacter::diedEvent.remove(*this, &CharacterFeedback::onDied);
    PlatformerCharacter::revivedEvent.remove(*this, &CharacterFeedback::onRevived);
}

void CharacterFeedback::onLateUpdate() {
    const PlatformerCharacter* character = character_.get();
    const CharacterMotor* motor = motor_.get();
    if (!character || !motor || character->isDead()) return;
    CharacterPoses* poses = Poses.get();

    // Compares counters instead of watching a state, so several jumps started between two updates
    // still give one sound and one stretch.
    if (const JumpAbility* jump = jump_.get(); jump && jump->jumpsStarted() != jumpsSeen_) {
        jumpsSeen_ = jump->jumpsStarted();
        AudioSystem::playNamed(JumpSound);
        if (poses) poses->squash(-0.8f);
    }
    const Vec2 v = motor->speed();
    if (motor->collisionState().justGotGrounded) {
        // The fall speed is the one kept from the previous update, because landing may already
        // have stopped the motor. A fall of 8 gives impact 0.5 and squash 0.65; 16 or more gives
        // the full 1.0.
        const float impact = std::clamp(lastFallSpeed_ / kHardLanding, 0.0f, 1.0f);
        if (poses) poses->squash(0.3f + 0.7f * impact);
        if (lastFallSpeed_ >= DustSpeed) spawn(LandDust, 0.0f);
    }
    // Must stay after the landing check, which needs the old value. Rising counts as 0.
    lastFallSpeed_ = std::max(0.0f, -v.y);

    const bool facingRight = character->isFacingRight();
    if (facingRight != facingRight_ && motor->isGrounded() && std::abs(v.x) >= TurnSpeed)
        spawn(TurnDust, 0.0f);
    // Updated even when no puff was due, so a slow or airborne turn isn't answered later.
    facingRight_ = facingRight;

    if (fade_ >= 0.0f) {
        fade_ += Time::deltaTime();
        // With FadeInTime 0.25, 0.1 seconds in gives a share of 0.4; a time of zero or less
        // finishes at once.
        const float share = FadeInTime > 0.0f ? std::min(1.0f, fade_ / FadeInTime) : 1.0f;
        setModelAlpha(share);
        if (share >= 1.0f) fade_ = -1.0f;
    }
}

void CharacterFeedback::onDied() {
    AudioSystem::playNamed(DeathSound);
    spawn(DeathBurst, 0.5f);
    // Cleared, not switched off: the abilities that swap the looks keep doing so while it is dead.
    setModelAlpha(0.0f);
    fade_ = -1.0f;
}

void CharacterFeedback::onRevived() {
    setModelAlpha(0.0f);
    fade_ = 0.0f;
    // Forgets the fall before the death, so it can't count towards the first landing after the
    // respawn.
    lastFallSpeed_ = 0.0f;
    if (const PlatformerCharacter* character = character_.get()) facingRight_ = character->isFacingRight();
}

void CharacterFeedback::spawn(const TemplateRef& effect, float heightAboveFeet) {
    const GameObject* prototype = effect.get();
    if (!prototype) return;
    const Vec3 origin = transform().position();
    // Without a motor the object's own position stands in for the feet.
    const float feet = motor_ ? motor_->boundsMin().y : origin.y;
    const Vec3 at{origin.x, feet + heightAboveFeet, origin.z - 0.1f};
    GameObject& copy = instantiate(*prototype, at, Quat::identity());
    destroy(copy, EffectLife);
}

// Scales the authored alpha, not the current one, so repeated calls don't compound: 0.5 at share
// 0.4 gives 0.2.
void CharacterFeedback::setModelAlpha(float share) {
    for (auto& [shape, authored] : shapes_) {
        if (MeshRenderer* r = shape.get()) r->setAlpha(authored * share);
    }
}

}  // namespace tenacts
