// SPDX-License-Identifier: MIT
#pragma once

#include "platform/physics/Collider2D.h"

namespace tenacts {

/// A rectangle centred on the offset, turned and scaled with its object.
class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() { setOutlineFields(&size.x, 2); }
    /// World units before the object's scale (|lossyScale| applies); each side at least 0.002 in effect.
    Vec2 size{1.0f, 1.0f};

protected:
    detail::ColliderShape localShape() const override;
};

}  // namespace tenacts
