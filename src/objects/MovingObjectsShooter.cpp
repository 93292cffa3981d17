// SPDX-License-Identifier: MIT
#include "objects/MovingObjectsShooter.h"

#include "objects/MovingObject.h"
#include "platform/engine/Color.h"
#include "platform/render/Guides.h"

namespace tenacts {

namespace {

/// World units: the marker of where the projectiles end.
constexpr float kEndMarkerRadius = 1.0f;

}  // namespace

void MovingObjectsShooter::onUpdate() {
    if (!Shooting && !AskToShoot) startRoutine(ThowStars());
}

void MovingObjectsShooter::Shoot() {
    if (!Shooting) startRoutine(ThowStars());
}

// Shooting stays set across all the waits, which keeps onUpdate and Shoot from overlapping bursts.
// Three projectiles with the default delays hold it for 3 * 0.2 + 1 = 1.6 s.
Routine MovingObjectsShooter::ThowStars() {
    Shooting = true;
    for (int i = 0; i < StarsNumber; ++i) {
        if (const GameObject* star = Stars.get())
            MovingObject::fire(*star, transform(), StarsSpeed, StarsLife);
        // This wait also follows the last projectile, and runs even when there is no template to
        // fire.
        co_await WaitSeconds{BetweenDelay};
    }
    co_await WaitSeconds{Delay};
    Shooting = false;
}

void MovingObjectsShooter::onDrawGuides(Guides& guides) {
    if (!Stars) return;
    guides.color = Color::red();
    // Lifetime times speed gives the reach: 2 s at 10 units per second puts the marker 20 units
    // along the up axis.
    guides.drawSphere(transform().position() + transform().up() * (StarsLife * StarsSpeed), kEndMarkerRadius);
}

}  // namespace tenacts
