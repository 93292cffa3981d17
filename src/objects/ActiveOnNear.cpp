// SPDX-License-Identifier: MIT
#include "objects/ActiveOnNear.h"

#include "platform/engine/Color.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/tween/TweenAnimation.h"

namespace tenacts {

namespace {

/// Seconds after a reveal during which the sign cannot reveal again.
constexpr float kCoolDown = 1.2f;

}  // namespace

void ActiveOnNear::onStart() {
    if (CantActive) return;
    // Entries set beforehand are dropped here, so a text that is not on a child of this object has
    // to go in txt to be switched.
    MoreRendersRender.clear();
    for (const Transform* child : transform().children()) {
        if (auto* text = child->gameObject().getComponent<TextRenderer>())
            MoreRendersRender.emplace_back(text);
    }
    if (StartActive) {
        // Going through reveal() means a sign that starts shown also starts its cool-down and uses
        // up the animation restart until the next exit.
        reveal();
    } else {
        hide();
    }
}

void ActiveOnNear::onTriggerEnter(Collider2D& other) {
    if (other.gameObject().compareTag("Player")) reveal();
}

// A return before the hide does not cancel it: the sign hides Delay after each exit.
void ActiveOnNear::onTriggerExit(Collider2D& other) {
    if (other.gameObject().compareTag("Player")) startRoutine(hideAfterDelay());
}

void ActiveOnNear::reveal() {
    // A request during the cool-down is dropped, not queued: after a reveal at 0 s, an entry at 1
    // s does nothing and one at 1.5 s works.
    if (CoolDown || CantActive) return;
    if (SpriteRenderer* sprite = Render.get()) sprite->setEnabled(true);
    for (const Ref<TextRenderer>& text : MoreRendersRender) {
        if (TextRenderer* t = text.get()) t->setEnabled(true);
    }
    // Once set, animate makes later reveals skip the restart until hideAfterDelay() clears it.
    if (TweenAnimation* anim = Anim.get(); anim && !animate) {
        for (TweenAnimation* each : anim->gameObject().getComponents<TweenAnimation>()) {
            each->rebase();
            each->restart();
        }
        animate = true;
    }
    if (TextRenderer* text = txt.get()) text->setEnabled(true);
    isActive = true;
    startRoutine(coolDown());
}

void ActiveOnNear::hide() {
    isActive = false;
    if (SpriteRenderer* sprite = Render.get()) sprite->setEnabled(false);
    for (const Ref<TextRenderer>& text : MoreRendersRender) {
        if (TextRenderer* t = text.get()) t->setEnabled(false);
    }
    if (TextRenderer* text = txt.get()) text->setEnabled(false);
    // The mesh stays enabled and only turns transparent; reveal() never restores this tint.
    if (MeshRenderer* mesh = Rend.get()) mesh->setTint(Color::white().withAlpha(0.0f));
}

Routine ActiveOnNear::coolDown() {
    CoolDown = true;
    co_await WaitSeconds{kCoolDown};
    CoolDown = false;
}

Routine ActiveOnNear::hideAfterDelay() {
    // Cleared before the wait, so a re-entry during Delay can already restart the animations.
    animate = false;
    co_await WaitSeconds{Delay};
    hide();
}

}  // namespace tenacts
