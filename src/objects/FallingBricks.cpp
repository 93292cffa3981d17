// SPDX-License-Identifier: MIT
#include "objects/FallingBricks.h"

#include "feedback/AudioSystem.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenAnimation.h"

namespace tenacts {

namespace {

/// Fade progress per second of frame time: the brick is opaque again after 5 s.
constexpr float kFadeRate = 0.2f;

}  // namespace

void FallingBricks::onStart() {
    if (const MeshRenderer* render = Renderer.get()) initColor = render->material().color;
}

void FallingBricks::onTriggerStay(Collider2D& other) {
    if (fall || !other.gameObject().compareTag("Player")) return;
    fall = true;
    startRoutine(FallAfter());
}

Routine FallingBricks::FallAfter() {
    co_await WaitSeconds{MaxTime};
    Fall();
    co_await WaitSeconds{ResetTime};
    ResetBricks();
}

void FallingBricks::Fall() {
    if (BoxCollider2D* collider = Collider.get()) collider->setEnabled(false);
    // A relative fall takes its start afresh from where the brick is now.
    if (TweenAnimation* anim = BrickAnim.get()) anim->restartFromCurrent();
    if (AudioSystem* sounds = AudioSystem::init.get()) sounds->PlaySound("balling_block");
}

void FallingBricks::ResetBricks() {
    if (BoxCollider2D* collider = Collider.get()) collider->setEnabled(true);
    if (TweenAnimation* anim = BrickAnim.get()) anim->transform().setLocalPosition(Vec3::zero());
    fall = false;
    startRoutine(ResetEffect());
}

Routine FallingBricks::ResetEffect() {
    Color CurrentColor = initColor.withAlpha(0.0f);
    if (MeshRenderer* render = Renderer.get()) render->setTint(CurrentColor);
    float T = 0.0f;
    while (T < 1.0f) {
        T += Time::deltaTime() * kFadeRate;
        co_await EndOfFrame{};
        // Each frame blends what is left toward opaque; the last step lands on exactly 1.
        CurrentColor.a = T >= 1.0f ? 1.0f : CurrentColor.a + (1.0f - CurrentColor.a) * Mathf::clamp01(T);
        if (MeshRenderer* render = Renderer.get()) render->setTint(CurrentColor);
    }
}

}  // namespace tenacts
