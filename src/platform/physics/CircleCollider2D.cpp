// SPDX-License-Identifier: MIT
#include "platform/physics/CircleCollider2D.h"

#include <cmath>

namespace tenacts {

// Builds the unscaled circle, taking a negative radius as positive; worldShape applies the
// object's scale afterwards.
detail::ColliderShape CircleCollider2D::localShape() const {
    detail::ColliderShape shape;
    shape.circle = true;
    shape.center = offset;
    shape.radius = std::abs(radius);
    return shape;
}

}  // namespace tenacts
