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
    std::vector<Vec3> points;
    bool useWorldSpace = true;
    /// World units, the same along the whole line (not scaled by the transform).
    float width = 0.1f;
    Color color = Color::white();
    /// Joins the last point back to the first.
    bool loop = false;

    /// The number of points.
    int positionCount() const { return static_cast<int>(points.size()); }
    /// Grows (new points at the origin) or shrinks the point list; a negative count empties it.
    void setPositionCount(int count);
    /// Sets point `index`; an index outside 0 to positionCount() - 1 is ignored.
    void setPosition(int index, Vec3 position);
    /// Point `index`, or the origin for an index out of range.
    Vec3 getPosition(int index) const;
    /// Replaces every point.
    void setPositions(std::vector<Vec3> positions) { points = std::move(positions); }

    Color tint() const override { return color; }
    void setTint(Color c) override { color = c; }

    void emit(CommandWriter& out) const override;
};

}  // namespace tenacts
