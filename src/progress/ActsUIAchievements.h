// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tenacts {

class LevelExit;

/// The list of levels that can be opened straight from the menus: only the levels already unlocked show.
class ActsUIAchievements : public Component {
public:
    /// The list's entries; entry i stands for level i + 1.
    std::vector<Ref<GameObject>> Acts;
    /// The exit used to open a level.
    Ref<LevelExit> fl;

    /// Goes to "mission " + lv through `fl`, then raises the kit's pause-toggle event so the menu that
    /// paused the game lets go of it.
    void OpenLevel(int lv);

    void onEnable() override;
};

}  // namespace tenacts
