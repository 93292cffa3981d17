// SPDX-License-Identifier: MIT
#include "progress/SaveLastAct.h"

#include <algorithm>
#include <string>

#include "platform/kit/GameFlowManager.h"
#include "platform/services/PreferencesStore.h"
#include "progress/GamePlayUI.h"

namespace tenacts {

void SaveLastAct::onCreate() {
    init = this;
}

void SaveLastAct::onStart() {
    // Arms the automatic restart with the level's recorded time (0 when it was never finished).
    if (GamePlayUI* display = GamePlayUI::init.get()) {
        display->ThisLevelBestTime =
            PreferencesStore::shared().getFloat("LevelBestTime" + std::to_string(LevelNum));
    }
}

void SaveLastAct::SetLastAct() {
    PreferencesStore& store = PreferencesStore::shared();
    const std::string n = std::to_string(LevelNum);
    store.setInt("LastAct", LevelNum);
    if (GamePlayUI* display = GamePlayUI::init.get()) {
        display->Finish();
        store.setString("LevelRank" + n, display->Rankname);
        // The best time is the shortest finish; 0 (or nothing) stored means the level has no time yet.
        const std::string timeKey = "LevelBestTime" + n;
        const float best = store.getFloat(timeKey);
        if (best <= 0.0f || display->GameTimer < best) store.setFloat(timeKey, display->GameTimer);
    }
    store.setInt("LevelNum", std::max(store.getInt("LevelNum"), LevelNum + 1));
    store.setInt("LastPlayerLevel", LevelNum);
    if (GameFlowManager* flow = GameFlowManager::instance()) flow->nextLevel();
}

void SaveLastAct::PassChallange() {
    PreferencesStore::shared().setInt("challange" + std::to_string(LevelNum), 1);
}

}  // namespace tenacts
