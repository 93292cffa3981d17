// SPDX-License-Identifier: MIT
#include "platform/kit/GameFlowManager.h"

#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"

namespace tenacts {
namespace {

// Keeps one shared reference to the manager created last and turns the static pause event into a
// change of the time scale. togglePause() changes nothing itself: it raises the event, and the
// handler, registered between onEnable and onDisable, picks pause() or unpause() from paused_.
Ref<GameFlowManager>& current() {
    static Ref<GameFlowManager> manager;
    return manager;
}

}  // namespace

GameFlowManager* GameFlowManager::instance() {
    return current().get();
}

void GameFlowManager::onCreate() {
    current() = this;
}

void GameFlowManager::onEnable() {
    pauseToggleEvent.add(*this, &GameFlowManager::onPauseToggle);
}

void GameFlowManager::onDisable() {
    pauseToggleEvent.remove(*this, &GameFlowManager::onPauseToggle);
    // A manager that goes (a scene change from the pause menu) must not leave the next scene frozen.
    unpause();
}

void GameFlowManager::nextLevel() {
    if (nextLevelEvent.listenerCount() > 0) nextLevelEvent.raise();
}

void GameFlowManager::togglePause() {
    pauseToggleEvent.raise();
}

void GameFlowManager::onPauseToggle() {
    if (paused_) {
        unpause();
    } else {
        pause();
    }
}

void GameFlowManager::pause() {
    if (paused_) return;
    const float scale = Time::timeScale();
    // A scale already at 0 is stored as 1, so unpausing does not restore a frozen clock; 0.5 is
    // stored and restored as 0.5.
    scaleBeforePause_ = scale > 0.0f ? scale : 1.0f;
    Time::setTimeScale(0.0f);
    paused_ = true;
}

void GameFlowManager::unpause() {
    if (!paused_) return;
    Time::setTimeScale(scaleBeforePause_);
    paused_ = false;
}

}  // namespace tenacts
