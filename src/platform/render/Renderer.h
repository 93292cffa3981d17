// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/CommandWriter.h"
#include "platform/render/DrawList.h"
#include "platform/render/Rect.h"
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

    /// Writes this frame's commands (world space) to `out`; called by DrawListBuilder for visible
    /// renderers only, after the late update. Must not change the scene.
    virtual void emit(CommandWriter& out) const = 0;

    /// The object's world z (its depth for sorting).
    float worldZ() const;

    /// World units: a box that holds every pixel this frame's commands may cover, outlines included,
    /// or none when they may reach anywhere on screen (such renderers are always drawn). The draw list
    /// leaves out a renderer whose box is outside the camera's view. Called on visible renderers only.
    virtual std::optional<Rect> worldBounds() const { return std::nullopt; }

protected:
    /// World units: the box of local points within `halfSize` (object units, either sign) of
    /// `placement`'s origin, grown by `margin` on every side.
    static Rect boundsAround(const Placement& placement, Vec2 halfSize, float margin);
    /// The object's transform as a placement whose origin is the local point `offset` (object units).
    Placement worldPlacement(Vec2 offset = {}) const;
    /// The next world command from this renderer, at `placement` (see CommandWriter::add).
    DrawCommand& command(CommandWriter& out, const Placement& placement) const {
        return out.add(DrawSpace::World, placement, this);
    }

private:
    // The last placement and depth worked out, kept while the transform's change stamp stays the same:
    // most of a level never moves, and the walk up the parents is most of a frame's drawing.
    mutable std::uint64_t placementStamp_ = 0;
    mutable Vec2 placementOffset_;
    mutable Placement placement_;
    mutable bool placementKept_ = false;
    mutable std::uint64_t zStamp_ = 0;
    mutable float z_ = 0.0f;
    mutable bool zKept_ = false;
};

}  // namespace tenacts
