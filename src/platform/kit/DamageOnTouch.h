// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"
#include "platform/physics/LayerMask.h"

namespace tenacts {

/// A hazard: a trigger collider on this object that damages a CharacterHealth whose collider enters it
/// or stays in it (once the invulnerability from the last hit has run out).
class DamageOnTouch : public Component {
public:
    DamageOnTouch();

    /// Authored: health points taken per hit (10 kills the default character).
    int damageCaused = 10;
    /// Authored: seconds the target is invulnerable / flickers after a hit it survives.
    float invincibilityDuration = 0.5f;
    float flickerDuration = 0.5f;
    /// Authored: units per second given to the target's motor when it survives: x away from the hazard,
    /// y up. Zero: no knock-back.
    Vec2 knockbackForce{0.0f, 0.0f};
    /// Authored: the layers of colliders that can be hurt.
    LayerMask targetLayerMask;

    void onTriggerEnter(Collider2D& other) override { hurt(other); }
    void onTriggerStay(Collider2D& other) override { hurt(other); }

private:
    void hurt(Collider2D& other);
};

}  // namespace tenacts
