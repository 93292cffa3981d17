// SPDX-License-Identifier: MIT
#include "objects/ShootingObjects.h"

#include "objects/MovingObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/TweenAnimation.h"

namespace tenacts {

namespace {

/// World units: farther than this the player is dropped as the target.
constexpr float kRange = 15.0f;
/// Seconds the visible parts stay hidden after a volley.
constexpr float kBlink = 0.5f;

}  // namespace

void ShootingObjects::onTriggerEnter(Collider2D& other) {
    if (other.gameObject().compareTag("Player")) Target = other.transform();
}

void ShootingObjects::onTriggerExit(Collider2D& other) {
    if (other.gameObject().compareTag("Player")) Target = nullptr;
}

void ShootingObjects::onUpdate() {
    const Transform* target = Target.get();
    if (!target) return;
    Dist = Vec3::distance(transform().position(), target->position());
    if (Dist > kRange) Target = nullptr;
    // The frame that drops the target still gets its volley.
    if (!isShooting) startRoutine(Shoot());
}

Routine ShootingObjects::Shoot() {
    isShooting = true;
    for (const Ref<Transform>& direction : Directions) {
        const GameObject* projectile = ObjectToShoot.get();
        if (const Transform* from = direction.get(); projectile && from) {
            MovingObject::fire(*projectile, *from, Speed, ShootLife);
        }
        co_await EndOfFrame{};
    }
    for (const Ref<GameObject>& part : RenderObjects) {
        if (GameObject* go = part.get()) go->setActive(false);
    }
    co_await WaitSeconds{kBlink};
    for (const Ref<GameObject>& part : RenderObjects) {
        if (GameObject* go = part.get()) go->setActive(true);
    }
    if (TweenAnimation* anim = CubeAnim.get()) anim->restartFromCurrent();
    co_await WaitSeconds{Delay};
    isShooting = false;
}

}  // namespace tenacts
