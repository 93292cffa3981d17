// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "platform/engine/Ref.h"
#include "platform/engine/Vec2.h"

namespace tenacts {

class Collider2D;
class GameObject;

namespace detail {

/// One trigger or collision message waiting for delivery after the physics step. Internal.
struct PhysicsMessage {
    enum class Kind : std::uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionBegin };

    Kind kind = Kind::TriggerEnter;
    std::uint64_t key = 0;  // the trigger pair, for enter and stay
    Ref<Collider2D> a;
    Ref<Collider2D> b;
    // The objects of the bodies, when a collider sits on a child of its body's object.
    Ref<GameObject> bodyObjectA;
    Ref<GameObject> bodyObjectB;
    // Collisions only: contact point and normal from a to b (world units), velocities at the point.
    Vec2 point;
    Vec2 normal;
    Vec2 velocityA;  /// units per second
    Vec2 velocityB;  /// units per second
};

}  // namespace detail
}  // namespace tenacts
