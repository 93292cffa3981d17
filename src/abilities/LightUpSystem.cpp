// SPDX-License-Identifier: MIT
#include "abilities/LightUpSystem.h"

#include "platform/kit/PlatformerCharacter.h"
#include "platform/physics/Collider2D.h"

namespace tenacts {

namespace {

/// The overlay's fixed depth, in front of the level whatever the character's own z.
constexpr float kOverlayDepth = -10.0f;

}  // namespace

void LightUpSystem::onCreate() {
    init = this;
}

// The overlay is hidden here because isTurneOff starts false, and the two must agree.
void LightUpSystem::onStart() {
    started_ = true;
    PlatformerCharacter::revivedEvent.add(*this, &LightUpSystem::ResetDoors);
    if (GameObject* overlay = DarknessUI.get()) overlay->setActive(false);
}

// Shown again after being hidden: listen again, or a death in the dark would leave the level dark.
void LightUpSystem::onEnable() {
    // The first subscription belongs to onStart; later calls remove before adding so that
    // ResetDoors is not registered twice.
    if (!started_) return;
    PlatformerCharacter::revivedEvent.remove(*this, &LightUpSystem::ResetDoors);
    PlatformerCharacter::revivedEvent.add(*this, &LightUpSystem::ResetDoors);
}

void LightUpSystem::onDisable() {
    PlatformerCharacter::revivedEvent.remove(*this, &LightUpSystem::ResetDoors);
}

void LightUpSystem::onDestroy() {
    PlatformerCharacter::revivedEvent.remove(*this, &LightUpSystem::ResetDoors);
}

void LightUpSystem::AddDoor(GameObject& Go) {
    Doors.emplace_back(Go);
}

void LightUpSystem::onTriggerEnter(Collider2D& other) {
    const GameObject& touched = other.gameObject();
    // The state tests make repeated touches harmless: a second light while dark, or a checkpoint
    // while lit, changes nothing.
    if (touched.compareTag("Light") && !isTurneOff) HidDoors();
    if (touched.compareTag("CheckPoint") && isTurneOff) ResetDoors();
}

void LightUpSystem::HidDoors() {
    for (const Ref<GameObject>& door : Doors) {
        // Doors whose reference yields no object are skipped, and an object listed twice just gets
        // the same state again.
        if (GameObject* go = door.get()) go->setActive(false);
    }
    isTurneOff = true;
    if (GameObject* overlay = DarknessUI.get()) overlay->setActive(true);
}

// A revival calls this without testing isTurneOff, so it must also work when the lights are
// already on.
void LightUpSystem::ResetDoors() {
    for (const Ref<GameObject>& door : Doors) {
        if (GameObject* go = door.get()) go->setActive(true);
    }
    isTurneOff = false;
    if (GameObject* overlay = DarknessUI.get()) overlay->setActive(false);
}

void LightUpSystem::onUpdate() {
    if (!isTurneOff) return;
    GameObject* overlay = DarknessUI.get();
    if (!overlay) return;
    const Vec3 at = transform().position();
    // Only x and y follow the character: at (3, 2, 0) the overlay goes to (3, 2, -10).
    overlay->transform().setPosition({at.x, at.y, kOverlayDepth});
}

}  // namespace tenacts
