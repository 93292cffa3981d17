// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/Vec2.h"

namespace tenacts {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

/// The result of a ray cast; false when nothing was hit.
///
/// Lifetime: the hit holds its collider and body as Ref, so a hit may be kept across frames (a
/// component's field, such as the last wall a ray found): once the collider or body is destroyed, its
/// Ref reads null and the kept hit reads as a miss, never as a dangling pointer. Point, normal and
/// distance are those of the moment of the cast; they do not follow the collider as it moves. Raw
/// pointers taken from a hit (`hit.collider.get()`, gameObject()) are for the moment only, as with
/// any Ref.
struct RaycastHit2D {
    Ref<Collider2D> collider;
    Ref<Rigidbody2D> rigidbody;  // the body the hit collider moves with, or null
    Vec2 point;                  /// world units
    Vec2 normal;                 /// unit length, the surface normal at the point
    float distance = 0.0f;       /// world units from the origin
    float fraction = 0.0f;       // distance over the ray's length
    explicit operator bool() const { return collider.get() != nullptr; }
    /// The object hit: that of the body when there is one, else that of the collider; null on a miss
    /// (also once the collider is destroyed).
    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace tenacts
