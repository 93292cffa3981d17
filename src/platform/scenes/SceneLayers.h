// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace tenacts {

/// The index of a named physics layer (0 to 31), or -1 when there is no such layer. Scene files name
/// layers; the physics module owns the table.
int sceneLayerByName(std::string_view name);

}  // namespace tenacts
