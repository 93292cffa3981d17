// SPDX-License-Identifier: MIT
#include "platform/render/LineRenderer.h"

#include <algorithm>

namespace tenacts {

void LineRenderer::setPositionCount(int count) {
    points.resize(static_cast<size_t>(std::max(count, 0)));
}

void LineRenderer::setPosition(int index, Vec3 position) {
    if (index < 0 || index >= positionCount()) return;
    points[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::getPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return points[static_cast<size_t>(index)];
}

void LineRenderer::emit(CommandWriter& out) const {
    if (points.size() < 2) return;
    Placement p;
    if (useWorldSpace) {
        p.z = transform().position().z;
    } else {
        p = worldPlacement();
    }
    LineDraw& line = CommandWriter::item<LineDraw>(command(out, p));
    line.points.clear();  // keeps its buffer
    for (const Vec3& q : points) line.points.push_back(q.xy());
    line.width = width;
    line.color = color;
    line.loop = loop;
}

}  // namespace tenacts
