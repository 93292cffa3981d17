// SPDX-License-Identifier: MIT
#include "platform/kit/InLevelMenu.h"

#include "platform/input/Input.h"
#include "platform/kit/GameFlowManager.h"

namespace tenacts {

void InLevelMenu::onStart() {
    if (GameObject* p = panel.get()) p->setActive(false);
}

void InLevelMenu::onUpdate() {
    // Updates run while paused (only game time stops), so the same key closes the menu again.
    if (Input::pressed(Action::Menu)) Toggle();
}

void InLevelMenu::Open() {
    if (open_) return;
    open_ = true;
    if (GameObject* p = panel.get()) p->setActive(true);
    if (GameFlowManager* flow = GameFlowManager::instance()) flow->pause();
}

void InLevelMenu::Close() {
    if (!open_) return;
    open_ = false;
    if (GameObject* p = panel.get()) p->setActive(false);
    onClose.invoke();
    if (GameFlowManager* flow = GameFlowManager::instance()) flow->unpause();
}

void InLevelMenu::Toggle() {
    open_ ? Close() : Open();
}

void InLevelMenu::onDisable() {
    // Leaving the scene (or hiding the menu's holder) must not leave the game frozen.
    Close();
}

}  // namespace tenacts
