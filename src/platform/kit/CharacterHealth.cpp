// SPDX-License-Identifier: MIT
#include "platform/kit/CharacterHealth.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"
#include "platform/kit/PlatformerCharacter.h"

namespace tenacts {
namespace {

// seconds the model stays shown, then hidden, while flickering
constexpr double kFlickerPeriod = 0.05;

}  // namespace

void CharacterHealth::onCreate() {
    // An initialHealth of 15 with a maximumHealth of 10 starts at 10.
    health_ = std::min(initialHealth, maximumHealth);
}

bool CharacterHealth::isInvulnerable() const {
    return Time::time() < invulnerableUntil_;
}

void CharacterHealth::makeInvulnerable(float seconds) {
    // Negative seconds count as 0. With a window open until 8.0, a call at 5.0 for 1 second leaves
    // it at 8.0.
    invulnerableUntil_ =
        std::max(invulnerableUntil_, Time::time() + static_cast<double>(std::max(0.0f, seconds)));
}

bool CharacterHealth::flickerHidden() const {
    const double now = Time::time();
    if (now >= flickerUntil_) return false;
    // Each 0.1 s cycle starts shown: 0.07 s after the start the model is hidden, at 0.12 s (0.02
    // into the next cycle) it shows again.
    return std::fmod(now - flickerStart_, 2.0 * kFlickerPeriod) >= kFlickerPeriod;
}

void CharacterHealth::damage(int amount, GameObject* instigator, float flickerDuration,
                             float invincibilityDuration, Vec3 damageDirection) {
    if (amount <= 0 || isDead() || isInvulnerable()) return;
    lastInstigator_ = instigator;
    lastDirection_ = damageDirection;
    health_ = std::max(0, health_ - amount);
    // A fatal hit returns before the windows below are set, so they stay cleared by kill().
    if (health_ == 0) {
        kill();
        return;
    }
    makeInvulnerable(invincibilityDuration);
    // A duration of 0 leaves an earlier flicker running; a positive one replaces it, even if
    // shorter.
    if (flickerDuration > 0.0f) {
        flickerStart_ = Time::time();
        flickerUntil_ = flickerStart_ + static_cast<double>(flickerDuration);
    }
}

void CharacterHealth::kill() {
    // Zeroed before die() runs, so isDead() already holds there.
    health_ = 0;
    invulnerableUntil_ = -1.0;
    flickerUntil_ = -1.0;
    // The character raises its died event only once per death, however often this is called.
    if (auto* character = gameObject().getComponentInParent<PlatformerCharacter>(true)) character->die();
}

void CharacterHealth::resetHealthToMaxHealth() {
    health_ = maximumHealth;
    invulnerableUntil_ = -1.0;
    flickerUntil_ = -1.0;
}

}  // namespace tenacts
