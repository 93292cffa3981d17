// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec3.h"

namespace tenacts {

class Collider2D;
class MeshRenderer;

/// An ice block that shrinks while the player stands in its trigger and is gone once its height reaches 0;
/// it comes back at its first-frame size when the character is revived.
class IceScript : public Component {
public:
    /// Local-scale units of height lost per physics step with the player inside (not scaled by time).
    float _MeltingSpeed = 10.0f;
    /// The ice's visible body.
    Ref<MeshRenderer> Render;
    /// The pivot whose vertical local scale is the ice's height; where it sits decides the edge the ice
    /// shrinks toward.
    Ref<Transform> ScalePivote;
    /// Switched off once the ice has melted.
    Ref<Collider2D> Coll;

    /// Restores the first-frame scale, the body and the collider (each skipped alone when missing).
    void ResetScale();

    void onEnable() override;
    void onStart() override;
    void onTriggerStay(Collider2D& other) override;
    void onDisable() override;
    void onDestroy() override;

private:
    /// Local scale of ScalePivote on the first frame.
    Vec3 initScale = Vec3::one();
    bool started_ = false;
};

}  // namespace tenacts
