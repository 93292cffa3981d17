// SPDX-License-Identifier: MIT
#include "app/GameReport.h"

#include "feedback/NotificationScript.h"
#include "progress/GamePlayUI.h"

namespace tenacts {

bool GameReport::readLevel(Level& out) {
    const GamePlayUI* ui = GamePlayUI::init.get();
    // The hub map's display has no level clock of its own: the report keeps the last level's.
    if (!ui || ui->onHubMap()) return false;
    out.clock = ui->GameTimer;
    out.rank = ui->Rankname;  // assigned in place: a rank name fits the string's own buffer
    out.deaths = ui->deadCount();
    return true;
}

nlohmann::json GameReport::levelState() {
    Level level;
    if (!readLevel(level)) return nullptr;
    return {{"clock", level.clock}, {"rank", level.rank}, {"deaths", level.deaths}};
}

nlohmann::json GameReport::notifications() {
    return NotificationScript::shownTexts();
}

}  // namespace tenacts
