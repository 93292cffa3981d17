// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/LaunchOptions.h"

namespace tenacts {

class Engine;

/// What both front ends do before the first frame: register every component type, read the bundled
/// assets, open the player's preferences and hook the store's flushes into the scene loads.
class GameSetup {
public:
    /// Registers every component type the scene files may name (once per process).
    static void registerComponents();
    /// Sets up `engine`. On failure returns the exit code and writes the reason to `err`.
    static std::optional<ExitCode> prepare(Engine& engine, const LaunchOptions& options, std::ostream& err);
    /// The scene to start in: the one asked for, else the first of the scene list.
    static std::string startScene(const Engine& engine, const LaunchOptions& options);
    /// Saves everything before the process ends.
    static void shutdown();
};

}  // namespace tenacts
