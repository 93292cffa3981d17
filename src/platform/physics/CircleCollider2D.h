// SPDX-License-Identifier: MIT
#pragma once

#include "platform/physics/Collider2D.h"

namespace tenacts {

/// A circle centred on the offset; the larger of the object's |x| and |y| scales grows it.
class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() { setOutlineFields(&radius, 1); }
    /// World units before the object's scale; at least 0.001 in effect.
    float radius = 0.5f;

protected:
    detail::ColliderShape localShape() const override;
};

}  // namespace tenacts
