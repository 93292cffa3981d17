// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Vec2.h"

namespace tenacts {

/// The procedural "texture" drawn over a material's colour; solid means none. Bricks are two cells
/// wide and one high, in rows offset by half a brick, and the pattern colour is their mortar.
enum class Pattern { Solid, Stripes, Checker, Dots, Bricks };

/// What a mesh renderer fills its shape with. Plain data: each renderer owns its own instance, so
/// changing one piece's colour or offset never changes another's.
struct Material {
    /// The fill colour, channels 0 to 1.
    Color color = Color::white();
    /// Scroll of the pattern, in pattern cells (1 moves it by one whole cell); grows without wrapping.
    Vec2 textureOffset;
    Pattern pattern = Pattern::Solid;
    /// Drawn over `color` where the pattern marks; its alpha says how strongly.
    Color patternColor{0.0f, 0.0f, 0.0f, 0.25f};
    /// Object units per pattern cell (one stripe pair, one checker square, one dot spacing).
    float patternCell = 0.5f;

    bool operator==(const Material&) const = default;
};

}  // namespace tenacts
