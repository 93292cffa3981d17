// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit2D.h"

namespace tenacts {

class MovingObjectsShooter;

/// A turret: while the player is inside its trigger it turns its up axis toward them and looks along a
/// ray; once the player has been in clear sight, nearer than _ShootingDistance, for ShootDelay seconds,
/// it asks MOS for a burst on every frame they stay so.
class ArrowShooterScript : public Component {
public:
    /// The player last seen entering the trigger; kept when they leave.
    Ref<Transform> Target;
    /// Layers the sight ray stops at: the player's, and whatever should block the view.
    LayerMask Mask;
    /// Seconds of clear sight before the first request.
    float ShootDelay = 0.0f;
    /// World units: the player must be nearer than this along the ray.
    float _ShootingDistance = 8.0f;
    /// The turn per second, as a length in the space of direction vectors (so it turns more slowly, in
    /// degrees, the farther the player is).
    float MovementSmooth = 3.0f;
    /// The shooter asked to fire; its own facing decides where the projectiles go.
    Ref<MovingObjectsShooter> MOS;

    /// Asks MOS for a burst (for authored events).
    void KillPlayer();

    bool isAiming() const { return Aiming; }
    /// Seconds of clear sight counted so far.
    float sightTime() const { return Timer; }

    void onTriggerEnter(Collider2D& other) override;
    void onTriggerExit(Collider2D& other) override;
    void onUpdate() override;

private:
    /// Turns the up axis toward the target by at most MovementSmooth × the frame time.
    void turnToward(const Transform& target);

    bool Aiming = false;
    /// The last sight ray's result; its pointers are not kept past the frame.
    RaycastHit2D hit;
    float Timer = 0.0f;
};

}  // namespace tenacts
