// SPDX-License-Identifier: MIT
#include "objects/MovingObject.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace tenacts {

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
