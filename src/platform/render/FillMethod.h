// SPDX-License-Identifier: MIT
#pragma once

namespace tenacts {

/// How a partly filled image is cut: not at all, from the left edge, from the bottom edge, or
/// clockwise from twelve o'clock.
enum class FillMethod { None, Horizontal, Vertical, Radial };

}  // namespace tenacts
