// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace tenacts {

class MeshRenderer;
class SpriteRenderer;
class TextRenderer;
class TweenAnimation;

/// A sign that reveals itself (sprite, texts, animation) while the player is inside its trigger and hides
/// again Delay seconds after the player leaves. A reveal blocks further reveals for 1.2 s.
class ActiveOnNear : public Component {
public:
    /// The sprite to reveal; may be missing.
    Ref<SpriteRenderer> Render;
    /// The texts to reveal: rebuilt on the first frame from the children's texts, in child order.
    std::vector<Ref<TextRenderer>> MoreRendersRender;
    /// The reveal animation; the animations of its object restart on the first reveal after each exit.
    Ref<TweenAnimation> Anim;
    /// One more text to reveal; may be missing.
    Ref<TextRenderer> txt;
    /// A mesh made white and transparent on hiding (author it white; the reveal animation fades it in).
    Ref<MeshRenderer> Rend;
    /// Seconds from the player's exit to the hiding.
    float Delay = 0.0f;
    /// Revealed from the first frame instead of hidden.
    bool StartActive = false;
    /// Never reveals (and skips its first-frame set-up).
    bool CantActive = false;

    bool isRevealed() const { return isActive; }

    void onStart() override;
    void onTriggerEnter(Collider2D& other) override;
    void onTriggerExit(Collider2D& other) override;

private:
    void reveal();
    void hide();
    Routine coolDown();
    Routine hideAfterDelay();

    bool animate = false;
    bool CoolDown = false;
    bool isActive = false;
};

}  // namespace tenacts
