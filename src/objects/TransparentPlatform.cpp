// SPDX-License-Identifier: MIT
#include "objects/TransparentPlatform.h"

#include "platform/engine/Mathf.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/MeshRenderer.h"

namespace tenacts {

namespace {

/// World units: at this distance or more the player is no longer followed.
constexpr float kFollowDistance = 10.0f;
/// World units: nearer than this the platform is clear.
constexpr float kClearDistance = 3.0f;

}  // namespace

void TransparentPlatform::onStart() {
    Mat = Render;
    if (const MeshRenderer* mesh = Mat.get()) initColor = mesh->material().color;
}

void TransparentPlatform::onTriggerEnter(Collider2D& other) {
    if (other.gameObject().compareTag("Player")) Target = other.transform();
}

void TransparentPlatform::onTriggerExit(Collider2D& other) {
    if (other.gameObject().compareTag("Player")) Target = nullptr;
}

void TransparentPlatform::onUpdate() {
    const Transform* target = Target.get();
    if (!target) return;
    Dist = Vec3::distance(transform().position(), target->position());
    // Dropped this frame, but this frame's colour is still set.
    if (Dist >= kFollowDistance) Target = nullptr;
    // At exactly the start distance the alpha steps from 1 to 0.5 with the default distances.
    const float alpha = Dist > DesparingStartDistance
                            ? 1.0f
                            : Mathf::clamp01((Dist - kClearDistance) / DesparingStartDistance);
    if (MeshRenderer* mesh = Mat.get()) mesh->setTint(initColor.withAlpha(alpha));
}

}  // namespace tenacts
