// SPDX-License-Identifier: MIT
#include "progress/SaveManager.h"

#include "platform/services/PreferencesStore.h"

namespace tenacts {

void SaveManager::onCreate() {
    // One that belonged to an unloaded scene reads null here, so the new scene's takes over.
    if (!init) init = this;
}

void SaveManager::UnlockLevel(int LevelNum) {
    PreferencesStore& store = PreferencesStore::shared();
    UnlockedLevel = store.getInt("LevelNum");
    if (UnlockedLevel < LevelNum) store.setInt("LevelNum", LevelNum);
}

}  // namespace tenacts
