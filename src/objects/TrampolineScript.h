// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace tenacts {

class TweenAnimation;

/// Throws the character straight up: its bounce animation plays on contact and, JumpDelay later, the
/// character's motion is replaced by an upward launch of JumpForce × FixeForce, it is left one jump and
/// "Bounce" sounds. Each entry of the trigger launches once, after its own delay.
class TrampolineScript : public Component {
public:
    /// Authored: the trampoline's own bounce animation.
    Ref<TweenAnimation> JumpAnim;
    /// Authored: units per second, the launch speed before FixeForce; left out it is 0 and the pad stops
    /// the character instead of throwing it.
    float JumpForce = 0.0f;
    /// seconds between the contact and the launch
    float JumpDelay = 0.2f;
    /// Factor on JumpForce for the real launch.
    float FixeForce = 1.2f;

    void Jump(GameObject& object);

    void onTriggerEnter(Collider2D& other) override;
    void onDrawGuides(Guides& guides) override;

private:
    Routine jumpAfter(Ref<GameObject> object);

    /// The guide's height is JumpForce² times this (world units).
    float GizmoForceMultiplayer = 0.02f;
};

}  // namespace tenacts
