// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

namespace tenacts {

/// Pure: `xdgDataHome`/tenacts, else `home`/.local/share/tenacts; null, empty or relative ones are skipped.
std::filesystem::path dataDirectoryFor(const char* xdgDataHome, const char* home);

/// At start-up without --data-dir: the folder from the environment, created; empty (logged) if impossible.
std::filesystem::path defaultDataDirectory();

/// At start-up: creates `dir` and its parents when missing and checks that a file can be made in it (a
/// probe file, removed at once). Empty when the folder is usable, else why not (also one log line).
std::string dataDirectoryProblem(const std::filesystem::path& dir);

/// dataDirectoryProblem(dir) is empty.
bool ensureDataDirectory(const std::filesystem::path& dir);

/// Pure: the preferences file inside a data folder, dir/"preferences.json".
std::filesystem::path preferencesFile(const std::filesystem::path& dir);

}  // namespace tenacts
