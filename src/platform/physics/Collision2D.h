// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Vec2.h"

namespace tenacts {

class Collider2D;
class GameObject;
class Rigidbody2D;

/// What onCollisionBegin receives: a solid contact that began in the last physics step, seen from one
/// side. Valid only during the call.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // this object's own collider
    Rigidbody2D* rigidbody = nullptr;     // the other's body, or null
    Vec2 point;                           /// world units: the middle of the contact points
    Vec2 normal;                          /// unit length, from the other toward this object
    Vec2 relativeVelocity;  /// units per second: the other's velocity minus this one's, at the point
    /// The other's object: that of its body when it has one, else that of its collider.
    GameObject& gameObject() const;
};

}  // namespace tenacts
