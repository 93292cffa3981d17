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

}  // namespace tenacts
