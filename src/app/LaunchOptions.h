// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tenacts {

/// The process's exit codes, as --help lists them.
enum class ExitCode : int {
    Ok = 0,
    CheckFailed = 1,      // --check found problems in scene or template files
    BadCommandLine = 2,   // an unknown option or a bad option value
    BadInputFile = 3,     // a file named on the command line cannot be read or is malformed
    UnknownScene = 4,     // the scene asked for is not in the scene list or cannot be loaded
    DataDirUnusable = 5,  // the data folder cannot be created or written
    DisplayFailed = 6,    // the desktop could not open a window
};

/// What the command line asked for.
struct LaunchOptions {
    bool check = false;
    std::vector<std::string> checkFiles;
    bool headless = false;
    std::string scene;  // empty: the first scene of the list
    std::optional<std::filesystem::path> input;
    double seconds = 60.0;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> report;
    std::optional<std::filesystem::path> record;
    std::optional<std::filesystem::path> screenshot;
    long frames = 1;
    std::string ads;  // house, none or scripted; empty: the front end's default
    bool log = false;
    bool fullscreen = false;
    bool stopAtSceneChange = false;
    bool summary = false;
    std::filesystem::path assetsDir;
};

}  // namespace tenacts
