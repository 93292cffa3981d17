// SPDX-License-Identifier: MIT
#include "progress/MainMenuScript.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/services/AdvertisingService.h"
#include "platform/services/QuitRequest.h"
#include "progress/GameUI.h"
#include "progress/LevelsTracker.h"

namespace tenacts {

void MainMenuScript::onStart() {
    AdvertisingService::shared().initialize();
    const LevelsTracker* tracker = LevelsTracker::init.get();
    const std::string previous = tracker ? tracker->PreviousLevel : std::string();
    startRoutine(previous.empty() ? firstTime() : returning());
}

Routine MainMenuScript::firstTime() {
    if (GameObject* menu = MainMenu.get()) menu->setActive(false);
    if (AudioSource* music = _Audio.get()) music->stop();
    co_await WaitSeconds{kRevealDelay};
    reveal();
}

Routine MainMenuScript::returning() {
    co_await WaitSeconds{kRevealDelay};
    reveal();
}

void MainMenuScript::reveal() {
    if (GameObject* menu = MainMenu.get()) menu->setActive(true);
    AudioSource* music = _Audio.get();
    if (!music) return;
    music->setEnabled(true);
    // Enabling an already enabled source plays nothing, and the first-time path has just stopped it:
    // without this the menu would stay silent whenever its music was authored enabled.
    if (!music->isPlaying()) music->play();
}

void MainMenuScript::ShowOptions() {
    if (GameUI* menus = GameUI::Init.get()) menus->ShowSettings(true);
}

void MainMenuScript::ShowTrophies() {
    if (GameUI* menus = GameUI::Init.get()) menus->ShowTrophies(true);
}

void MainMenuScript::Quit() {
    QuitRequest::ask();
}

void MainMenuScript::showAds() {
    AdvertisingService::shared().showInterstitial();
}

void MainMenuScript::testrewardads() {
    AdvertisingService::shared().showRewardedVideo([](bool /*completed*/) {});
}

}  // namespace tenacts
