// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec2.h"

namespace tenacts {

class MeshRenderer;

/// Scrolls the pattern of its object's mesh renderer at a constant speed (a conveyor, a waterfall). A
/// solid material shows no scroll.
class MovingTexture : public Component {
public:
    /// Pattern cells per second, x and y.
    Vec2 Speed;

    Vec2 offset() const { return Offst; }

    void onStart() override;
    void onUpdate() override;

private:
    Ref<MeshRenderer> _renderer;
    /// Pattern cells scrolled so far; grows without wrapping.
    Vec2 Offst;
};

}  // namespace tenacts
