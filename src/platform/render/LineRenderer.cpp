// SPDX-License-Identifier: MIT
#include "platform/render/LineRenderer.h"

#include <algorithm>

namespace tenacts {

// Keeps a list of points and writes it as one stroke command. The setters that resize or replace
// the list return before lookChanged when nothing differs, and emit copies each point's x and y,
// with the style, into a LineDraw.
void LineRenderer::setPositionCount(int count) {
    const auto wanted = static_cast<size_t>(std::max(count, 0));
    if (wanted == points_.size()) return;
    points_.resize(wanted);
    lookChanged();
}

void LineRenderer::setPosition(int index, Vec3 position) {
    if (index < 0 || index >= positionCount()) return;
    update(points_[static_cast<size_t>(index)], position);
}

void LineRenderer::setPositions(std::vector<Vec3> positions) {
    // Lines laid again each frame through the same points are no change.
    if (positions == points_) return;
    points_ = std::move(positions);
    lookChanged();
}

Vec3 LineRenderer::getPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return points_[static_cast<size_t>(index)];
}

void LineRenderer::emit(CommandWriter& out) const {
    // A stroke needs two points; with fewer, no command is written at all.
    if (points_.size() < 2) return;
    Placement p;
    if (useWorldSpace_) {
        // World points need no placement, so p keeps its defaults except for the depth, taken from
        // the transform.
        p.z = transform().position().z;
    } else {
        p = worldPlacement();
    }
    LineDraw& line = CommandWriter::item<LineDraw>(command(out, p));
    line.points.clear();  // keeps its buffer
    for (const Vec3& q : points_) line.points.push_back(q.xy());
    line.width = width_;
    line.color = color_;
    line.loop = loop_;
}

}  // namespace tenacts
