// SPDX-License-Identifier: MIT
#include "platform/ui/Canvas.h"

#include <algorithm>

namespace tenacts {

// Fits the reference size by the tighter axis: 1920 by 1200 gives min(1.5, 1.67) = 1.5, hence a
// canvas of 1280 by 800.
float Canvas::scaleFactor(Vec2 windowPixels) {
    if (windowPixels.x <= 0.0f || windowPixels.y <= 0.0f) return 0.0f;
    return std::min(windowPixels.x / kReferenceSize.x, windowPixels.y / kReferenceSize.y);
}

Vec2 Canvas::sizeInUnits(Vec2 windowPixels) {
    const float s = scaleFactor(windowPixels);
    return s > 0.0f ? windowPixels / s : Vec2{};
}

}  // namespace tenacts
