// SPDX-License-Identifier: MIT
#pragma once

namespace tenacts {

/// Which point of a text block sits on its anchor point (world text) or how it is aligned inside
/// its box (UI labels).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

}  // namespace tenacts
