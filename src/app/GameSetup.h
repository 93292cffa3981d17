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
    /// Sets up `engine` from the assets folder of `options` (its own layers and clip manifest when it has
    /// them). On failure returns the exit code and writes the reason to `err`. A data folder that cannot be
    /// written fails the start, unless `notSaved` is given: it then gets the warning for the player, and
    /// the game plays on without saving.
    static std::optional<ExitCode> prepare(Engine& engine, const LaunchOptions& options, std::ostream& err,
                                           std::string* notSaved = nullptr);
    /// The scene to start in: the one asked for, else the first of the scene list.
    static std::string startScene(const Engine& engine, const LaunchOptions& options);
    /// Loads the first scene now. A broken scene is refused with its problems, an unknown name with the
    /// names of the scene list; both write to `err` and return the exit code.
    static std::optional<ExitCode> loadStartScene(Engine& engine, const LaunchOptions& options,
                                                  const std::string& scene, std::ostream& err);
    /// Saves everything before the process ends.
    static void shutdown();
};

}  // namespace tenacts
