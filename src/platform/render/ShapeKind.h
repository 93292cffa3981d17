// SPDX-License-Identifier: MIT
#pragma once

namespace tenacts {

/// The outline a mesh renderer (or a UI part) fills: every kind is convex, centred on its origin.
enum class ShapeKind { Box, Circle, Capsule, Triangle, RoundedBox };

}  // namespace tenacts
