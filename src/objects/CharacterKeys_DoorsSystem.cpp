// SPDX-License-Identifier: MIT
#include "objects/CharacterKeys_DoorsSystem.h"

#include "objects/KeyScript.h"
#include "objects/MapDoorScript.h"
#include "platform/engine/Time.h"
#include "platform/kit/PlatformerCharacter.h"
#include "platform/physics/Collider2D.h"

namespace tenacts {

void CharacterKeys_DoorsSystem::onCreate() {
    LoseKey(true);
}

// Subscribed on every enable, not only once on creation: a character hidden and shown again must still
// get its carried key sent back when it dies afterwards.
void CharacterKeys_DoorsSystem::onEnable() {
    PlatformerCharacter::revivedEvent.remove(*this, &CharacterKeys_DoorsSystem::revived);
    PlatformerCharacter::revivedEvent.add(*this, &CharacterKeys_DoorsSystem::revived);
}

void CharacterKeys_DoorsSystem::onDisable() {
    PlatformerCharacter::revivedEvent.remove(*this, &CharacterKeys_DoorsSystem::revived);
}

void CharacterKeys_DoorsSystem::onDestroy() {
    PlatformerCharacter::revivedEvent.remove(*this, &CharacterKeys_DoorsSystem::revived);
}

void CharacterKeys_DoorsSystem::onUpdate() {
    if (!isRedKey || !HasKey) return;
    // Checked before the subtraction: the key goes on the first frame that begins with no time left.
    if (Timer > 0.0f) {
        Timer -= Time::deltaTime();
    } else {
        LoseKey(true);
    }
}

void CharacterKeys_DoorsSystem::onTriggerEnter(Collider2D& other) {
    GameObject& touched = other.gameObject();
    if (touched.compareTag("Key") && !HasKey) CollectKey(other.transform());
    if (touched.compareTag("Door") && HasKey) {
        UseKey(other.transform());
        if (MapDoorScript* door = touched.getComponent<MapDoorScript>()) door->Open();
    }
}

void CharacterKeys_DoorsSystem::CollectKey(Transform& Key) {
    KeyScript* key = Key.gameObject().getComponent<KeyScript>();
    if (!key || key->KeyTaken) return;
    LastKeyScript = key;
    isRedKey = key->isRed;
    key->TakeKey();
    HasKey = true;
    showKeyVisual(true);
    if (GameObject* yellow = YellowKey.get()) yellow->setActive(!isRedKey);
    if (GameObject* red = RedKey.get()) red->setActive(isRedKey);
    if (isRedKey) Timer = RedKeyTime;
}

void CharacterKeys_DoorsSystem::UseKey(Transform& Door) {
    Door.gameObject().setActive(false);
    // The spent key keeps KeyTaken, so no later loss can bring it back.
    LastKeyScript = nullptr;
    LoseKey(true);
}

void CharacterKeys_DoorsSystem::LoseKey(bool ForceLose) {
    if (KeyScript* key = LastKeyScript.get()) {
        key->KeyReset();
        HasKey = false;
        showKeyVisual(false);
    }
    if (ForceLose) {
        HasKey = false;
        showKeyVisual(false);
    }
}

void CharacterKeys_DoorsSystem::revived() {
    LoseKey(false);
}

void CharacterKeys_DoorsSystem::showKeyVisual(bool shown) {
    if (GameObject* visual = KeyVisual.get()) visual->setActive(shown);
}

}  // namespace tenacts
