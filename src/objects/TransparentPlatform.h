// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tenacts {

class MeshRenderer;

/// A platform that fades out as the player comes near, by distance: opaque beyond
/// DesparingStartDistance, then from half opaque down to clear at 3 units. It follows the player from the
/// entry into its trigger until they leave it or are 10 units away; otherwise its colour stays as it was.
class TransparentPlatform : public Component {
public:
    /// The platform's body; its own material fades.
    Ref<MeshRenderer> Render;
    /// World units: nearer than this the platform starts to fade.
    float DesparingStartDistance = 6.0f;
    /// World units. Authored for reference only: the following stops at a fixed 10 units.
    float MaxDist = 10.0f;
    /// World units. Authored for reference only: the fade ends at a fixed 3 units.
    float DesparingEndtDistance = 3.0f;

    /// The player being followed, or null.
    Transform* target() const { return Target.get(); }

    void onStart() override;
    void onTriggerEnter(Collider2D& other) override;
    void onTriggerExit(Collider2D& other) override;
    void onUpdate() override;

private:
    /// The renderer whose own material instance fades (taken on the first frame).
    Ref<MeshRenderer> Mat;
    Ref<Transform> Target;
    /// World units to Target when last measured.
    float Dist = 0.0f;
    Color initColor;
};

}  // namespace tenacts
