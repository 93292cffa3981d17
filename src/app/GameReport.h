// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace tenacts {

/// The game's own part of a run report, read from the game's registered managers.
class GameReport {
public:
    /// What a level's display shows: plain data, read every frame of a headless run.
    struct Level {
        float clock = 0.0f;
        std::string rank;
        int deaths = 0;
    };
    /// Fills `out` from the level's display while one is registered (not the hub map's); false otherwise,
    /// leaving `out` as it was.
    static bool readLevel(Level& out);
    /// The same as {"clock", "rank", "deaths"}, or null.
    static nlohmann::json levelState();
    /// Every notification banner text shown so far, in order.
    static nlohmann::json notifications();
};

}  // namespace tenacts
