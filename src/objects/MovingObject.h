// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Component.h"

namespace tenacts {

/// A projectile's flight: it moves along its own up axis and removes its object when its lifetime is
/// over. What it does on contact comes from the other components of its template.
class MovingObject : public Component {
public:
    /// World units per second along the object's own up axis.
    float Speed = 5.0f;
    /// Seconds of game time it flies before it goes.
    float Delay = 1.0f;

    /// Copies a projectile template at `from`'s position and rotation, and gives its MovingObject (when it
    /// has one) `speed` and `lifetime`. How every shooter fires.
    static GameObject& fire(const GameObject& projectile, const Transform& from, float speed, float lifetime);

    /// Seconds flown so far.
    float lived() const { return timer; }

    void onUpdate() override;

private:
    float timer = 0.0f;
};

}  // namespace tenacts
