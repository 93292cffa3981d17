// SPDX-License-Identifier: MIT
#include "platform/physics/Collision2D.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace tenacts {

// Picks the object on the other side: its body's when present, else the other collider's.
GameObject& Collision2D::gameObject() const {
    return rigidbody ? rigidbody->gameObject() : collider->gameObject();
}

}  // namespace tenacts
