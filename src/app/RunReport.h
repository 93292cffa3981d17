// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameReport.h"

namespace tenacts {

class Engine;

/// Gathers what a headless run showed: the scenes it went through, the level's clock, rank and deaths,
/// the sounds and notifications, advertising and address requests, the log and the saved store.
class RunReport {
public:
    explicit RunReport(std::string startScene);
    /// Call after every frame: notes scene changes and the level state while a level runs.
    void afterFrame(const Engine& engine);
    /// The report as JSON.
    nlohmann::json finish(const Engine& engine, const std::vector<std::string>& logLines);

private:
    std::vector<std::string> scenes_;
    long frames_ = 0;
    // The level display's state in the last frame it existed; plain data, as it is read every frame.
    GameReport::Level lastLevel_;
    bool sawLevel_ = false;
};

}  // namespace tenacts
