// SPDX-License-Identifier: MIT
#include "platform/render/SpriteRenderer.h"

namespace tenacts {

void SpriteRenderer::emit(CommandWriter& out) const {
    Placement p = worldPlacement();
    // A flip is a mirror of the placement, so back ends never need to know about it.
    if (flipX_) p.axisX = -p.axisX;
    if (flipY_) p.axisY = -p.axisY;
    CommandWriter::setImage(CommandWriter::item<ImageDraw>(command(out, p)), picture_, color_, size_);
}

std::optional<Rect> SpriteRenderer::worldBounds() const {
    // A flip mirrors about the origin, which leaves the box as it is.
    const Vec2 reach = picture_ ? picture_->halfExtent() : Vec2{0.5f, 0.5f};
    return boundsAround(worldPlacement(), {reach.x * size_.x, reach.y * size_.y}, 0.0f);
}

}  // namespace tenacts
