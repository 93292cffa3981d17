// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/DrawList.h"
#include "platform/render/Tintable.h"

namespace tenacts {

/// The base of everything drawn in the world. Its enabled switch is its visibility: a disabled
/// renderer, or one on a hidden object, is left out of the frame (its object keeps working).
class Renderer : public Component, public Tintable {
public:
    /// Drawn above renderers of a lower order; within one order, farther (larger z) ones first, then
    /// in creation order.
    int sortingOrder = 0;

    /// Shown this frame: enabled, and its object active with every ancestor.
    bool isVisible() const { return isActiveAndEnabled(); }

    /// Appends this frame's commands (world space) to `out`; called by DrawListBuilder for visible
    /// renderers only, after the late update. Must not change the scene.
    virtual void emit(std::vector<DrawCommand>& out) const = 0;

protected:
    /// The object's transform as a placement whose origin is the local point `offset` (object units).
    Placement worldPlacement(Vec2 offset = {}) const;
    /// A world command from this renderer at `placement`.
    DrawCommand command(const Placement& placement) const;
};

}  // namespace tenacts
