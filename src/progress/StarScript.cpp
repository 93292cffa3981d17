// SPDX-License-Identifier: MIT
#include "progress/StarScript.h"

#include <string>

#include "feedback/AudioSystem.h"
#include "feedback/NotificationScript.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/services/PreferencesStore.h"

namespace tenacts {

void StarScript::onStart() {
    PreferencesStore& store = PreferencesStore::shared();
    // Written whether or not the star is owned: the rewarded-video offer on the way back reads it.
    store.setInt("storedLevel", LevelNumber);
    if (store.getInt("Star" + std::to_string(LevelNumber)) > 0) gameObject().setActive(false);
}

void StarScript::onTriggerEnter(Collider2D& other) {
    if (!other.gameObject().compareTag("Player")) return;
    if (const GameObject* burst = starsExplotion.get()) {
        instantiate(*burst, transform().position(), transform().rotation());
    }
    // Saved before the feedback, and at once: a star taken and then lost to a death stays owned.
    PreferencesStore::shared().setInt("Star" + std::to_string(LevelNumber), 1);
    if (AudioSystem* sounds = AudioSystem::init.get()) sounds->PlaySound("star");
    if (NotificationScript* banner = NotificationScript::init.get()) {
        banner->ShowNotification("Star", std::to_string(LevelNumber));
    }
    gameObject().setActive(false);
}

}  // namespace tenacts
