// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace tenacts {

/// Checks scene and template files without building them: every one of `assetsDir` (the scene list, each
/// scenes/*.json and templates/*.json) when `files` is empty, else the files named (a file in a
/// "templates" folder is read as a template, anything else as a scene; templates that a file outside an
/// assets folder names come from `assetsDir`). Prints one line per problem
/// ("<file>: <object id>: <component>.<field>: <problem>") and a last line with the count. Returns the exit
/// code: 0 when there is no problem, 1 otherwise. Components must be registered first.
int checkSceneFiles(const std::vector<std::string>& files, std::ostream& out,
                    const std::filesystem::path& assetsDir = TENACTS_ASSETS_DIR);
/// The same for every scene and template of another assets folder (tests, tools).
int checkAssetFolder(const std::filesystem::path& assetsDir, std::ostream& out);

}  // namespace tenacts
