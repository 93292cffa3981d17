// SPDX-License-Identifier: MIT
#include "objects/FallingSpikes.h"

#include "objects/MovingObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/MeshRenderer.h"

namespace tenacts {

namespace {

/// Seconds after the player's exit before the spike is back.
constexpr float kReviveDelay = 3.0f;

}  // namespace

void FallingSpikes::onTriggerEnter(Collider2D& other) {
    if (other.gameObject().compareTag("Player")) Shoot();
}

// Counted from the exit, not from the shot: a player who lingers under the spike keeps it spent.
void FallingSpikes::onTriggerExit(Collider2D& other) {
    if (!isReviving && other.gameObject().compareTag("Player")) startRoutine(Revive());
}

void FallingSpikes::Shoot() {
    if (CantShoot) return;
    CantShoot = true;
    startRoutine(ShootDelay());
}

Routine FallingSpikes::ShootDelay() {
    co_await WaitSeconds{BeforShootingDelay};
    if (BoxCollider2D* collider = Colider.get()) collider->setEnabled(false);
    const GameObject* spike = Spike.get();
    if (const Transform* from = SpikeDirection.get(); spike && from)
        MovingObject::fire(*spike, *from, Speed, Delay);
    if (MeshRenderer* render = Render.get()) render->setEnabled(false);
    if (GameObject* damage = DamageObject.get()) damage->setActive(false);
}

Routine FallingSpikes::Revive() {
    isReviving = true;
    co_await WaitSeconds{kReviveDelay};
    CantShoot = false;
    isReviving = false;
    if (MeshRenderer* render = Render.get()) render->setEnabled(true);
    if (GameObject* damage = DamageObject.get()) damage->setActive(true);
    if (BoxCollider2D* collider = Colider.get()) collider->setEnabled(true);
}

}  // namespace tenacts
