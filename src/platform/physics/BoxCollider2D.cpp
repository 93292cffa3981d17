// SPDX-License-Identifier: MIT
#include "platform/physics/BoxCollider2D.h"

#include <cmath>

namespace tenacts {

// Builds the unscaled box as two half-side vectors; a size of (-2, 1) gives (1, 0) and (0, 0.5).
detail::ColliderShape BoxCollider2D::localShape() const {
    detail::ColliderShape shape;
    shape.center = offset;
    shape.halfU = {std::abs(size.x) * 0.5f, 0.0f};
    shape.halfV = {0.0f, std::abs(size.y) * 0.5f};
    return shape;
}

}  // namespace tenacts
