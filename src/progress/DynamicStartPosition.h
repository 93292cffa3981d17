// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace tenacts {

/// The hub map's start point: it moves above the portal of the level last entered or finished, opens the
/// rating prompt once per install, and lets the advertising manager offer that level's missing star.
class DynamicStartPosition : public Component {
public:
    /// world units above a portal at which the character starts
    static constexpr float kHeightAbovePortal = 3.5f;
    /// seconds between the map's start and the rating prompt
    static constexpr float kRatingDelay = 3.0f;

    /// Entry N is the portal of level N; entry 0 is the start before any level was entered.
    std::vector<Ref<Transform>> Acts;
    /// The stored "LastPlayerLevel", read on creation.
    int LastActNum = 0;

    void onCreate() override;

private:
    Routine openRatingLater();
};

}  // namespace tenacts
