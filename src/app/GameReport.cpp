// SPDX-License-Identifier: MIT
#include "app/GameReport.h"

#include "feedback/NotificationScript.h"
#include "progress/GamePlayUI.h"

namespace tenacts {

bool GameReport::levelState(LevelState& state) {
    const GamePlayUI* ui = GamePlayUI::init.get();
    // The hub map's display has no level clock of its own: the report keeps the last level's.
    if (!ui || ui->onHubMap()) return false;
    state = {ui->GameTimer, &ui->Rankname, ui->deadCount()};
    return true;
}

const std::vector<std::string>& GameReport::notifications() {
    return NotificationScript::shownTexts();
}

}  // namespace tenacts
