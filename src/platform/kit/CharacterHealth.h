// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec3.h"

namespace tenacts {

/// The character's health points. Damage lowers them unless the character is invulnerable; at 0 the
/// character dies (PlatformerCharacter::diedEvent, once) and further damage is ignored until a respawn
/// restores maximumHealth.
class CharacterHealth : public Component {
public:
    /// Authored: the health after a respawn.
    int maximumHealth = 10;
    /// Authored: the health on the first frame (clamped to maximumHealth).
    int initialHealth = 10;

    int currentHealth() const { return health_; }
    bool isDead() const { return health_ <= 0; }

    /// Takes `amount` points from `instigator` (may be null). When the character survives it is then
    /// invulnerable for `invincibilityDuration` seconds and its model flickers for `flickerDuration`
    /// seconds (game time). `damageDirection` is recorded for feedback. Ignored while invulnerable, dead,
    /// or for an amount of 0 or less.
    void damage(int amount, GameObject* instigator, float flickerDuration, float invincibilityDuration,
                Vec3 damageDirection);
    /// Health to 0 and the character's death (died is raised once per death), even when invulnerable.
    void kill();
    /// Back to maximumHealth, not invulnerable, not flickering.
    void resetHealthToMaxHealth();

    /// Invulnerable for `seconds` of game time from now (never shortens a longer one).
    void makeInvulnerable(float seconds);
    bool isInvulnerable() const;
    /// While flickering, true on the frames the model should be hidden (the renderer asks).
    bool flickerHidden() const;

    GameObject* lastInstigator() const { return lastInstigator_.get(); }
    Vec3 lastDamageDirection() const { return lastDirection_; }

    void onCreate() override;

private:
    int health_ = 10;
    double invulnerableUntil_ = -1.0;
    double flickerStart_ = -1.0;
    double flickerUntil_ = -1.0;
    Ref<GameObject> lastInstigator_;
    Vec3 lastDirection_;
};

}  // namespace tenacts
