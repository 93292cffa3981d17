// SPDX-License-Identifier: MIT
#include "platform/kit/RespawnPoint.h"

#include "platform/kit/LevelManager.h"
#include "platform/physics/Collider2D.h"

namespace tenacts {

// A touch by a living character makes this the current checkpoint at once, while touched_ holds
// the public flag back until onUpdate. Once the manager has a character, any other one is ignored.
void RespawnPoint::onTriggerEnter(Collider2D& other) {
    const PlatformerCharacter* character = other.gameObject().getComponentInParent<PlatformerCharacter>();
    if (!character || character->isDead()) return;
    LevelManager* manager = LevelManager::instance();
    if (manager && manager->character() && manager->character() != character) return;
    touched_ = true;
    if (manager) manager->setCurrentCheckpoint(*this);
}

void RespawnPoint::onUpdate() {
    if (!touched_) return;
    touched_ = false;
    // Without a level manager the flag is still set.
    reached = true;
}

}  // namespace tenacts
