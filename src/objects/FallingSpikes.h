// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/scenes/TemplateRef.h"

namespace tenacts {

class BoxCollider2D;
class MeshRenderer;

/// A resting spike that drops a moving copy BeforShootingDelay after the player enters its trigger, and
/// re-arms 3 s after the player has left it.
class FallingSpikes : public Component {
public:
    /// The resting spike's visual; off from the shot to the re-arm.
    Ref<MeshRenderer> Render;
    /// The falling spike; it must carry a MovingObject.
    TemplateRef Spike;
    /// Where each falling copy starts and how it is turned; it moves along this rotation's up axis.
    Ref<Transform> SpikeDirection;
    /// World units per second of each falling copy.
    float Speed = 0.0f;
    /// Seconds each falling copy flies.
    float Delay = 0.0f;
    /// Off from the shot to the re-arm.
    Ref<BoxCollider2D> Colider;
    /// Seconds from the contact to the shot.
    float BeforShootingDelay = 0.5f;
    /// The resting spike's damage object; hidden from the shot to the re-arm.
    Ref<GameObject> DamageObject;

    void Shoot();
    /// True from the contact that fires the spike until it re-arms.
    bool isSpent() const { return CantShoot; }

    void onTriggerEnter(Collider2D& other) override;
    void onTriggerExit(Collider2D& other) override;

private:
    Routine ShootDelay();
    Routine Revive();

    bool CantShoot = false;
    bool isReviving = false;
};

}  // namespace tenacts
