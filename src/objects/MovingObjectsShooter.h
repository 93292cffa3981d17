// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/scenes/TemplateRef.h"

namespace tenacts {

/// Fires bursts of projectiles from its own position along its own up axis: StarsNumber copies of Stars,
/// BetweenDelay apart, then a pause of Delay. It fires on its own without end, or only when asked.
class MovingObjectsShooter : public Component {
public:
    /// The projectile; it must carry a MovingObject.
    TemplateRef Stars;
    /// Projectiles per burst.
    int StarsNumber = 0;
    /// Seconds after each projectile of a burst.
    float BetweenDelay = 0.2f;
    /// Seconds of pause after the burst.
    float Delay = 1.0f;
    /// Seconds each projectile flies.
    float StarsLife = 2.0f;
    /// World units per second of each projectile.
    float StarsSpeed = 10.0f;
    /// Off: bursts follow one another from the first frame on. On: a burst only when Shoot asks for one.
    bool AskToShoot = false;

    /// Starts a burst unless one (with its pauses) is running.
    void Shoot();
    /// True from the start of a burst to the end of its closing pause.
    bool isShooting() const { return Shooting; }

    void onUpdate() override;
    void onDrawGuides(Guides& guides) override;

private:
    Routine ThowStars();

    bool Shooting = false;
};

}  // namespace tenacts
