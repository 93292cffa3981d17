// SPDX-License-Identifier: MIT
#include "platform/render/DrawList.h"

#include <cmath>

#include "platform/engine/Mathf.h"

namespace tenacts {

float Placement::rotationDegrees() const {
    return std::atan2(axisX.y, axisX.x) * Mathf::kRad2Deg;
}

Vec2 Placement::scale() const {
    // The cross product of the axes is negative when axisY lies clockwise of axisX: axes (2, 0)
    // and (0, -3) give -6, so the scale is (-2, 3).
    const float mirror = axisX.x * axisY.y - axisX.y * axisY.x < 0.0f ? -1.0f : 1.0f;
    return {axisX.length() * mirror, axisY.length()};
}

Vec2 CameraView::worldToScreen(Vec2 world) const {
    const float ppu = pixelsPerUnit();
    // Window y runs down, so world y is subtracted: at 72 pixels per unit in a 720 pixel high
    // window, one unit above the centre lands at 360 - 72 = 288.
    return {(world.x - center.x) * ppu + viewport.x * 0.5f, viewport.y * 0.5f - (world.y - center.y) * ppu};
}

Vec2 CameraView::screenToWorld(Vec2 screen) const {
    const float ppu = pixelsPerUnit();
    // An empty window or view has scale 0; returning the centre avoids dividing by it.
    if (ppu <= 0.0f) return center;
    return {center.x + (screen.x - viewport.x * 0.5f) / ppu, center.y + (viewport.y * 0.5f - screen.y) / ppu};
}

// The camera and windowSize keep their values.
void DrawList::clear() {
    world.clear();
    guides.clear();
    ui.clear();
    banner = {};
    overlayAlpha = 0.0f;
    overlayColor = Color::black();
}

Vec2 DrawList::toScreen(const DrawCommand& command, Vec2 local) const {
    const Vec2 p = command.placement.apply(local);
    return command.space == DrawSpace::Screen ? p : camera.worldToScreen(p);
}

float DrawList::pixelsPerUnit(const DrawCommand& command) const {
    return command.space == DrawSpace::Screen ? 1.0f : camera.pixelsPerUnit();
}

}  // namespace tenacts
