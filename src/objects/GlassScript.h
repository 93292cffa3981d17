// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tenacts {

class Collider2D;
class MeshRenderer;

/// A glass pane that the character shatters by crouching on it, whole again when the character is revived.
class GlassScript : public Component {
public:
    /// The pane's collider; off while broken.
    Ref<Collider2D> Collider;
    /// The pane's visible body; off while broken.
    Ref<MeshRenderer> Render;
    /// The shatter effect; shown while broken.
    Ref<GameObject> Particles;
    /// The pane stays broken when the character is revived.
    bool CantRevive = false;

    /// Breaks the pane and plays "glass". A pane that is already broken is left as it is.
    void HitGlass();

    bool isBroken() const { return state_ == State::Broken; }

    void onEnable() override;
    void onStart() override;
    void onDisable() override;
    void onDestroy() override;

private:
    enum class State { Whole, Broken };

    /// Listener of the character-revived event.
    void revived();

    State state_ = State::Whole;
    bool started_ = false;
};

}  // namespace tenacts
