// SPDX-License-Identifier: MIT
#include "progress/ActsUIAchievements.h"

#include <string>

#include "platform/kit/GameFlowManager.h"
#include "platform/kit/LevelExit.h"
#include "platform/services/PreferencesStore.h"

namespace tenacts {

// Shows the unlocked entries each time the list is enabled, and sends the player to a chosen
// level.
void ActsUIAchievements::onEnable() {
    const int unlocked = PreferencesStore::shared().getInt("LevelNum");
    for (std::size_t i = 0; i < Acts.size(); ++i) {
        // With a stored 3, entries 0 to 2 (levels 1 to 3) show and the rest are hidden.
        if (GameObject* entry = Acts[i].get()) entry->setActive(static_cast<int>(i) < unlocked);
    }
}

void ActsUIAchievements::OpenLevel(int lv) {
    LevelExit* exit = fl.get();
    if (!exit) return;
    exit->targetScene = "mission " + std::to_string(lv);
    exit->goToTargetScene();
    GameFlowManager::pauseToggleEvent.raise();
}

}  // namespace tenacts
