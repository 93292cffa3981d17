// SPDX-License-Identifier: MIT
#include "objects/DestroyOnCollision.h"

#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"

namespace tenacts {

namespace {

/// Seconds of game time between the contact and the object's removal, so the contact's effect shows.
constexpr float kRemovalDelay = 0.1f;

}  // namespace

void DestroyOnCollision::onCollisionBegin(const Collision2D& collision) {
    // Type lets just one of the two handlers act, and a collision without a collider is dropped
    // because tagTest() needs one to read the tag.
    if (Type != CollidingType::Collision || !collision.collider) return;
    tagTest(*collision.collider);
}

void DestroyOnCollision::onTriggerEnter(Collider2D& other) {
    if (Type != CollidingType::trigger) return;
    tagTest(other);
}

void DestroyOnCollision::tagTest(const Collider2D& other) {
    if (Triggers.empty()) {
        DestroyNow();
        return;
    }
    // The loop goes on after a match; that works because DestroyNow() only schedules the removal,
    // leaving this object usable meanwhile.
    for (const std::string& tag : Triggers) {
        if (other.gameObject().compareTag(tag)) DestroyNow();
    }
}

void DestroyOnCollision::DestroyNow() {
    // The effect is optional: without one the object is still removed.
    if (const GameObject* effect = DestructionEffect.get()) {
        instantiate(*effect, transform().position(), transform().rotation());
    }
    destroy(gameObject(), kRemovalDelay);
}

}  // namespace tenacts
