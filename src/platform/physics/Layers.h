// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/physics/LayerMask.h"

namespace tenacts {

/// The named physics layers 0 to 31 and the collision matrix between them, read from assets/layers.json
/// on first use (a built-in table with the bundled names serves when the file is missing). The file lists
/// the names in layer order and the pairs of layers that do NOT collide ("*" stands for every layer).
/// Bundled layers: 0 "Default", 1 "Player", 2 "Ground", 3 "OneWayPlatform", 4 "MovingPlatform",
/// 5 "Hazard", 6 "Trigger", 7 "Projectile", 8 "Water", 9 "UI".
class Layers {
public:
    /// The layer with that name (case-sensitive), or -1 when there is none.
    static int nameToLayer(std::string_view name);
    /// The name of layer 0 to 31, or "" when it is unnamed or out of range.
    static std::string layerToName(int layer);
    /// True when colliders on the two layers touch and report triggers; false for layers out of range.
    static bool collides(int a, int b);
    /// The layers that `layer` collides with (none for a layer out of range).
    static LayerMask collisionMaskOf(int layer);

    /// Replaces the table with the one in `file`. On any problem logs "<file>: <problem>", keeps the
    /// built-in table and returns false. Call before scenes load: bodies pick up a changed matrix at the
    /// next physics step.
    static bool load(const std::filesystem::path& file);
    /// Back to the bundled file (or the built-in table when it is missing), as on first use.
    static void restoreDefaults();
    /// Grows each time the table changes, so that the physics world can refresh its filters.
    static std::uint32_t revision();
};

}  // namespace tenacts
