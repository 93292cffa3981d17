// SPDX-License-Identifier: MIT
#include "objects/WinArea.h"

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"

namespace tenacts {

void WinArea::onTriggerStay(Collider2D& other) {
    if (!other.gameObject().compareTag("Player")) return;
    // Inside a physics step the delta time is the step's length.
    const float dt = Time::deltaTime();
    other.transform().translate({WindDirection.x * dt, WindDirection.y * dt, 0.0f}, Space::Self);
    Log::write("Collide with player");
}

}  // namespace tenacts
