// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace tenacts {

/// The game's own part of a run report, read from the game's registered managers.
class GameReport {
public:
    /// A level's display as it is this frame. Points into the display: read it at once.
    struct LevelState {
        float clock = 0.0f;
        const std::string* rank = nullptr;
        int deaths = 0;
    };
    /// The state of a level's display while one is registered (not the hub map's): false when there is none.
    static bool levelState(LevelState& state);
    /// Every notification banner text shown so far, in order.
    static const std::vector<std::string>& notifications();
};

}  // namespace tenacts
