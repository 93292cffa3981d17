// SPDX-License-Identifier: MIT
#include "app/GameReport.h"

#include "feedback/NotificationScript.h"
#include "progress/GamePlayUI.h"

namespace tenacts {

nlohmann::json GameReport::levelState() {
    const GamePlayUI* ui = GamePlayUI::init.get();
    // The hub map's display has no level clock of its own: the report keeps the last level's.
    if (!ui || ui->onHubMap()) return nullptr;
    return {{"clock", ui->GameTimer}, {"rank", ui->Rankname}, {"deaths", ui->deadCount()}};
}

nlohmann::json GameReport::notifications() { return NotificationScript::shownTexts(); }

}  // namespace tenacts
