// SPDX-License-Identifier: MIT
#include "platform/physics/RaycastHit2D.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace tenacts {

// Resolves a hit through its collider first, so a destroyed collider reads as a miss even while
// its body lives on; transform() relies on the same rule.
GameObject* RaycastHit2D::gameObject() const {
    Collider2D* c = collider.get();
    if (!c) return nullptr;
    if (Rigidbody2D* body = rigidbody.get()) return &body->gameObject();
    return &c->gameObject();
}

Transform* RaycastHit2D::transform() const {
    GameObject* go = gameObject();
    return go ? &go->transform() : nullptr;
}

}  // namespace tenacts
