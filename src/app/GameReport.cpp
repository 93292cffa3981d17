// SPDX-License-Identifier: MIT
#include "app/GameReport.h"

#include "feedback/NotificationScript.h"
#include "progress/GamePlayUI.h"

namespace tenacts {

nlohmann::json GameReport::levelState() {
    const GamePlayUI* ui = GamePlayUI::init.get();
    if (!ui) return nullptr;
    return {{"clock", ui->GameTimer}, {"rank", ui->Rankname}, {"deaths", ui->deadCount()}};
}

nlohmann::json GameReport::notifications() { return NotificationScript::shownTexts(); }

}  // namespace tenacts
