// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/ClipRecipe.h"

namespace tenacts {

/// Reads the recipes of a clip manifest (the format is described in assets/audio/README.md).
/// `file` only names the source in errors. Throws AudioManifestError naming the file, the clip and the field
/// at the first problem: invalid JSON, an unknown or missing key, a value of the wrong type or out of range,
/// a note that is not a note, two clips with the same name.
std::vector<ClipRecipe> parseClipManifest(std::string_view text, const std::string& file);

}  // namespace tenacts
