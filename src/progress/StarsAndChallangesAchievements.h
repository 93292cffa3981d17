// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tenacts {

/// The screen of stars and challenges owned per level, refreshed each time it is shown.
class StarsAndChallangesAchievements : public Component {
public:
    /// Entry i is the star mark of level i + 1.
    std::vector<Ref<GameObject>> stars;
    /// Entry i is the challenge mark of level i + 1.
    std::vector<Ref<GameObject>> Challanges;

    void onEnable() override;
};

}  // namespace tenacts
