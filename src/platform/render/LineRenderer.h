// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/engine/Vec3.h"
#include "platform/render/Renderer.h"

namespace tenacts {

/// A stroke through a list of points: a fuse, the line from a key to its door.
class LineRenderer : public Renderer {
public:
    /// World units when `useWorldSpace`, else the object's own units (moved, turned and scaled
    /// with it). Only x and y are drawn.
    const std::vector<Vec3>& points() const { return points_; }
    bool useWorldSpace() const { return useWorldSpace_; }
    void setUseWorldSpace(bool world) { update(useWorldSpace_, world); }
    /// World units, the same along the whole line (not scaled by the transform).
    float width() const { return width_; }
    void setWidth(float width) { update(width_, width); }
    Color color() const { return color_; }
    void setColor(Color color) { update(color_, color); }
    /// Joins the last point back to the first.
    bool loop() const { return loop_; }
    void setLoop(bool loop) { update(loop_, loop); }

    /// The number of points.
    int positionCount() const { return static_cast<int>(points_.size()); }
    /// Grows (new points at the origin) or shrinks the point list; a negative count empties it.
    void setPositionCount(int count);
    /// Sets point `index`; an index outside 0 to positionCount() - 1 is ignored.
    void setPosition(int index, Vec3 position);
    /// Point `index`, or the origin for an index out of range.
    Vec3 getPosition(int index) const;
    /// Replaces every point.
    void setPositions(std::vector<Vec3> positions);

    Color tint() const override { return color_; }
    void setTint(Color c) override { setColor(c); }

    void emit(CommandWriter& out) const override;

private:
    std::vector<Vec3> points_;
    bool useWorldSpace_ = true;
    float width_ = 0.1f;
    Color color_ = Color::white();
    bool loop_ = false;
};

}  // namespace tenacts
