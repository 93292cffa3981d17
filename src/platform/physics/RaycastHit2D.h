// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Vec2.h"

namespace tenacts {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

/// The result of a ray cast; false when nothing was hit. The pointers are valid until the end of the frame.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // the body the hit collider moves with, or null
    Vec2 point;                        /// world units
    Vec2 normal;                       /// unit length, the surface normal at the point
    float distance = 0.0f;             /// world units from the origin
    float fraction = 0.0f;             // distance over the ray's length
    explicit operator bool() const { return collider != nullptr; }
    /// The object hit: that of the body when there is one, else that of the collider; null on a miss.
    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace tenacts
