// SPDX-License-Identifier: MIT
#include "progress/LevelsTracker.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/AdvertisingService.h"

namespace tenacts {

namespace {

/// Seconds of game time after entering a scene before the banner check.
constexpr float kBannerCheckDelay = 0.2f;

}  // namespace

void LevelsTracker::onCreate() {
    if (LevelsTracker* kept = init.get(); kept && kept != this) {
        kept->CheckForLevel();
        destroy(gameObject());
        return;
    }
    init = this;
    Transform& own = transform();
    Transform* parent = own.parent();
    own.setParent(parent ? parent->parent() : nullptr);
    // Only a root survives a load on its own; anything still above would be kept along with it.
    if (own.parent()) own.setParent(nullptr);
    CheckForLevel();
    gameObject().keepAcrossLoads();
}

void LevelsTracker::CheckForLevel() {
    if (!CurrentLevel.empty()) PreviousLevel = CurrentLevel;
    CurrentLevel = SceneManager::activeScene().name;
    startRoutine(bannerCheck());
}

Routine LevelsTracker::bannerCheck() {
    co_await WaitSeconds{kBannerCheckDelay};
    if (CurrentLevel == "map" && PreviousLevel == "main menu") AdvertisingService::shared().hideBanner();
}

}  // namespace tenacts
