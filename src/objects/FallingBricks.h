// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace tenacts {

class BoxCollider2D;
class MeshRenderer;
class TweenAnimation;

/// A platform that gives way MaxTime after the player first stands in its trigger: its collider goes off
/// and its fall animation plays. ResetTime later it is back in place and fades in over 5 s.
class FallingBricks : public Component {
public:
    /// The solid collider the character stands on; off from the fall to the reset.
    Ref<BoxCollider2D> Collider;
    /// The fall animation; the object carrying it goes back to its local origin at the reset.
    Ref<TweenAnimation> BrickAnim;
    /// Seconds from the first contact to the fall.
    float MaxTime = 0.0f;
    /// Seconds from the fall to the reset.
    float ResetTime = 2.0f;
    /// The brick's visual; its colour fades back in after the reset.
    Ref<MeshRenderer> Renderer;

    void Fall();
    void ResetBricks();
    /// True from the contact that starts a fall until the reset.
    bool isFalling() const { return fall; }

    void onStart() override;
    void onTriggerStay(Collider2D& other) override;

private:
    Routine FallAfter();
    Routine ResetEffect();

    Color initColor;
    bool fall = false;
};

}  // namespace tenacts
