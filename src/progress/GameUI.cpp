// SPDX-License-Identifier: MIT
#include "progress/GameUI.h"

namespace tenacts {

void GameUI::onCreate() {
    // A holder already asked to go (its scene is being left) no longer counts as alive.
    const GameUI* kept = Init.get();
    if (!kept || kept->gameObject().isDestroying()) Init = this;
    setActiveIfLinked(SettingUI, false);
    setActiveIfLinked(TrophiesUI, false);
}

void GameUI::ShowSettings(bool show) {
    setActiveIfLinked(SettingUI, show);
}

void GameUI::ShowTrophies(bool show) {
    setActiveIfLinked(TrophiesUI, show);
}

}  // namespace tenacts
