// SPDX-License-Identifier: MIT
#include "progress/DynamicStartPosition.h"

#include <string>

#include "ads/AdsManager.h"
#include "platform/services/PreferencesStore.h"
#include "platform/ui/ModalPanel.h"
#include "progress/RattingScript.h"

namespace tenacts {

void DynamicStartPosition::onCreate() {
    PreferencesStore& store = PreferencesStore::shared();
    LastActNum = store.getInt("LastPlayerLevel");

    if (LastActNum >= 0 && static_cast<std::size_t>(LastActNum) < Acts.size()) {
        if (const Transform* portal = Acts[static_cast<std::size_t>(LastActNum)].get()) {
            transform().setPosition(portal->position() + Vec3{0.0f, kHeightAbovePortal, 0.0f});
        }
    }
    if (LastActNum <= 0) return;

    // The flag is set now, not when the prompt opens, so leaving the map within the delay still counts
    // as the one offer.
    if (store.getInt("ShawRatting") <= 0) {
        startRoutine(openRatingLater());
        store.setInt("ShawRatting", 1);
    }
    if (store.getInt("Star" + std::to_string(LastActNum)) <= 0) {
        if (AdsManager* ads = AdsManager::init.get()) ads->RewardedVideoPopUp(LastActNum);
    }
}

Routine DynamicStartPosition::openRatingLater() {
    co_await WaitSeconds{kRatingDelay};
    // Never over another prompt (the star offer) or a menu: it waits until the player has closed them.
    while (ModalPanel::anyOpen()) co_await NextFrame{};
    if (RattingScript* prompt = RattingScript::init.get()) prompt->OpenRatting();
}

}  // namespace tenacts
