// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>

namespace tenacts {

/// Pure: `xdgDataHome`/tenacts, else `home`/.local/share/tenacts; null, empty or relative ones are skipped.
std::filesystem::path dataDirectoryFor(const char* xdgDataHome, const char* home);

/// At start-up without --data-dir: the folder from the environment, created; empty (logged) if impossible.
std::filesystem::path defaultDataDirectory();

/// Creates `dir` and its parents when missing; false, with one log line, when it cannot be a folder.
bool ensureDataDirectory(const std::filesystem::path& dir);

/// Pure: the preferences file inside a data folder, dir/"preferences.json".
std::filesystem::path preferencesFile(const std::filesystem::path& dir);

}  // namespace tenacts
