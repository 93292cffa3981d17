// SPDX-License-Identifier: MIT
#include "objects/MovingObject.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace tenacts {

GameObject& MovingObject::fire(const GameObject& projectile, const Transform& from, float speed,
                               float lifetime) {
    GameObject& copy = instantiate(projectile, from.position(), from.rotation());
    if (auto* flight = copy.getComponent<MovingObject>()) {
        flight->Speed = speed;
        flight->Delay = lifetime;
    }
    return copy;
}

void MovingObject::onUpdate() {
    if (timer >= Delay) {
        // Once is enough: the object goes at the end of this frame.
        if (!gameObject().isDestroying()) destroy(gameObject());
        return;
    }
    const float dt = Time::deltaTime();
    timer += dt;
    transform().translate({0.0f, Speed * dt, 0.0f}, Space::Self);
}

}  // namespace tenacts
