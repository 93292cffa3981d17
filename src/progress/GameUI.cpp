// SPDX-License-Identifier: MIT
#include "progress/GameUI.h"

namespace tenacts {

namespace {

void setShown(const Ref<GameObject>& target, bool shown) {
    if (GameObject* o = target.get()) o->setActive(shown);
}

}  // namespace

void GameUI::onCreate() {
    // A holder already asked to go (its scene is being left) no longer counts as alive.
    const GameUI* kept = Init.get();
    if (!kept || kept->gameObject().isDestroying()) Init = this;
    setShown(SettingUI, false);
    setShown(TrophiesUI, false);
}

void GameUI::ShowSettings(bool show) {
    setShown(SettingUI, show);
}

void GameUI::ShowTrophies(bool show) {
    setShown(TrophiesUI, show);
}

}  // namespace tenacts
