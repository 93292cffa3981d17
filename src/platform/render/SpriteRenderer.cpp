// SPDX-License-Identifier: MIT
#include "platform/render/SpriteRenderer.h"

namespace tenacts {

void SpriteRenderer::emit(std::vector<DrawCommand>& out) const {
    Placement p = worldPlacement();
    // A flip is a mirror of the placement, so back ends never need to know about it.
    if (flipX) p.axisX = -p.axisX;
    if (flipY) p.axisY = -p.axisY;
    DrawCommand c = command(p);
    c.item = ImageDraw{picture, color, size, FillMethod::None, 1.0f};
    out.push_back(std::move(c));
}

std::optional<Rect> SpriteRenderer::worldBounds() const {
    // A flip mirrors about the origin, which leaves the box as it is.
    const Vec2 reach = picture ? picture->halfExtent() : Vec2{0.5f, 0.5f};
    return boundsAround(worldPlacement(), {reach.x * size.x, reach.y * size.y}, 0.0f);
}

}  // namespace tenacts
