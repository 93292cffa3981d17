// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

namespace tenacts {

/// The game's own part of a run report, read from the game's registered managers.
class GameReport {
public:
    /// {"clock", "rank", "deaths"} of a level's display while one is registered (not the hub map's), else null.
    static nlohmann::json levelState();
    /// Every notification banner text shown so far, in order.
    static nlohmann::json notifications();
};

}  // namespace tenacts
