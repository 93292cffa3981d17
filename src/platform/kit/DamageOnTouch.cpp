// SPDX-License-Identifier: MIT
#include "platform/kit/DamageOnTouch.h"

#include "platform/kit/CharacterHealth.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/physics/Collider2D.h"

namespace tenacts {

// Turns trigger contacts into hits that damage first and push only a survivor. The layer is tested
// on the touching object itself, while the health is looked up through its parents, so a child
// collider can pass a hit to its character.
DamageOnTouch::DamageOnTouch() : targetLayerMask(LayerMask::of({"Player"})) {}

void DamageOnTouch::hurt(Collider2D& other) {
    if (!isActiveAndEnabled()) return;
    GameObject& target = other.gameObject();
    if (!targetLayerMask.contains(target.layer())) return;
    CharacterHealth* health = target.getComponentInParent<CharacterHealth>();
    if (!health || health->isDead() || health->isInvulnerable()) return;
    const Vec3 from = transform().position();
    const Vec3 to = health->transform().position();
    const Vec3 direction = Vec3{to.x - from.x, to.y - from.y, 0.0f}.normalized();
    health->damage(damageCaused, &gameObject(), flickerDuration, invincibilityDuration, direction);
    if (health->isDead() || (knockbackForce.x == 0.0f && knockbackForce.y == 0.0f)) return;
    if (auto* motor = health->getComponent<CharacterMotor>()) {
        // Equal x counts as right. A target at x 3 hit from x 5 gets -1, so a force of {4, 6}
        // becomes {-4, 6}.
        const float away = to.x >= from.x ? 1.0f : -1.0f;
        motor->setForce({away * knockbackForce.x, knockbackForce.y});
    }
}

}  // namespace tenacts
