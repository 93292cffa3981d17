// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/scenes/TemplateRef.h"

namespace tenacts {

class TweenAnimation;

/// Fires volleys, one projectile from each of its Directions, while the player is inside its trigger and
/// within 15 units; after each volley its visible parts blink out for 0.5 s and its animation restarts.
class ShootingObjects : public Component {
public:
    /// World units per second of each projectile.
    float Speed = 0.0f;
    /// Seconds each projectile flies.
    float ShootLife = 0.0f;
    /// Seconds of pause at the end of a volley.
    float Delay = 0.0f;
    /// The projectile; it must carry a MovingObject.
    TemplateRef ObjectToShoot;
    /// One projectile per entry, in order, made at its position with its rotation.
    std::vector<Ref<Transform>> Directions;
    /// Hidden for 0.5 s after each volley.
    std::vector<Ref<GameObject>> RenderObjects;
    /// Restarted from where it stands after each blink.
    Ref<TweenAnimation> CubeAnim;

    /// Starts a volley; the every-frame step calls it whenever a target is set and no volley runs.
    Routine Shoot();
    /// True from the start of a volley to the end of its closing pause.
    bool isVolleying() const { return isShooting; }
    /// The player being fired at, or null.
    Transform* target() const { return Target.get(); }

    void onTriggerEnter(Collider2D& other) override;
    void onTriggerExit(Collider2D& other) override;
    void onUpdate() override;

private:
    bool isShooting = false;
    Ref<Transform> Target;
    /// World units to Target when last measured.
    float Dist = 0.0f;
};

}  // namespace tenacts
