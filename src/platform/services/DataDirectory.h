// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>

namespace tenacts {

/// Pure (reads no environment, touches no disk): `xdgDataHome`/tenacts, else `home`/.local/share/tenacts;
/// either may be null, and an empty or relative one is ignored. Empty when neither is an absolute path.
std::filesystem::path dataDirectoryFor(const char* xdgDataHome, const char* home);

/// Called at start-up when no --data-dir is given: the user's data folder from $XDG_DATA_HOME, else $HOME
/// (else the account's home), created when missing. Empty, with one log line, when none can be made.
std::filesystem::path defaultDataDirectory();

/// Creates `dir` and its parents when missing; false, with one log line, when it cannot or `dir` is no folder.
bool ensureDataDirectory(const std::filesystem::path& dir);

/// Pure: the preferences file inside a data folder, dir/"preferences.json".
std::filesystem::path preferencesFile(const std::filesystem::path& dir);

}  // namespace tenacts
