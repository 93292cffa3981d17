// SPDX-License-Identifier: MIT
#include "progress/ChallangeScript.h"

#include <string>

#include "platform/physics/Collider2D.h"
#include "platform/services/PreferencesStore.h"
#include "progress/SaveLastAct.h"

namespace tenacts {

// Checks the current level's stored flag at start, and reports a player's touch to the same
// SaveLastAct.
void ChallangeScript::onStart() {
    const SaveLastAct* level = SaveLastAct::init.get();
    if (!level) return;
    if (PreferencesStore::shared().getInt("challange" + std::to_string(level->LevelNum)) > 0) {
        gameObject().setActive(false);
    }
}

void ChallangeScript::onTriggerEnter(Collider2D& other) {
    if (!other.gameObject().compareTag("Player")) return;
    // With no SaveLastAct set, nothing is passed on, yet the object still disappears on touch.
    if (SaveLastAct* level = SaveLastAct::init.get()) level->PassChallange();
    gameObject().setActive(false);
}

}  // namespace tenacts
