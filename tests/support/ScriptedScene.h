// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/HeadlessRun.h"
#include "app/LaunchOptions.h"

namespace tenacts::testing {

/// A scene played headless with its input script, as a level designer tries it.
struct ScriptedScene {
    std::filesystem::path assets;
    std::string scene;
    std::filesystem::path script;
    double seconds = 0.0;
    bool stopAtSceneChange = false;
};

/// Plays `run` through the game's own front end, on a fresh data folder of its own that is removed
/// afterwards; the report, or null (with a failure naming the error) when the run did not end well.
inline nlohmann::json playScripted(const ScriptedScene& run) {
    namespace fs = std::filesystem;
    const fs::path data = fs::temp_directory_path() / ("tenacts-scripted-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    LaunchOptions o;
    o.headless = true;
    o.assetsDir = run.assets;
    o.scene = run.scene;
    o.input = run.script;
    o.seconds = run.seconds;
    o.dataDir = data;
    o.stopAtSceneChange = run.stopAtSceneChange;
    std::ostringstream err;
    HeadlessResult result = playHeadless(o, err);
    fs::remove_all(data);
    if (result.code != ExitCode::Ok) {
        ADD_FAILURE() << "\"" << run.scene << "\" did not play: " << err.str();
        return nullptr;
    }
    return std::move(result.report);
}

/// How many entries of a report's list (sounds, scenes) are `entry`.
inline int countOf(const nlohmann::json& list, const std::string& entry) {
    return static_cast<int>(std::count(list.begin(), list.end(), entry));
}

}  // namespace tenacts::testing
