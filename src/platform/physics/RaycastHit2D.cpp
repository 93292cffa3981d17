// SPDX-License-Identifier: MIT
#include "platform/physics/RaycastHit2D.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace tenacts {

GameObject* RaycastHit2D::gameObject() const {
    if (rigidbody) return &rigidbody->gameObject();
    return collider ? &collider->gameObject() : nullptr;
}

Transform* RaycastHit2D::transform() const {
    GameObject* go = gameObject();
    return go ? &go->transform() : nullptr;
}

}  // namespace tenacts
