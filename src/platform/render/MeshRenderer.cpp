// SPDX-License-Identifier: MIT
#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/engine/Mathf.h"
#include "platform/engine/Transform.h"

namespace tenacts {

void MeshRenderer::emit(CommandWriter& out) const {
    const float opacity = Mathf::clamp01(alpha);
    ShapeDraw& s = CommandWriter::item<ShapeDraw>(command(out, worldPlacement(offset)));
    s.shape = shape;
    s.size = size;
    s.cornerRadius = cornerRadius;
    s.material = material;
    s.material.color.a *= opacity;
    s.material.patternColor.a *= opacity;
    s.outline = outlineColor.withAlpha(outlineColor.a * opacity);
    s.outlineWidth = outlineWidth;
}

std::optional<Rect> MeshRenderer::worldBounds() const {
    const std::uint64_t stamp = transform().changeStamp();
    if (boxKept_ && boxStamp_ == stamp && boxSize_ == size && boxOffset_ == offset &&
        boxOutline_ == outlineWidth)
        return box_;
    // Every shape stays inside its size; a stroke's mitred corners reach at most twice its width out.
    box_ = boundsAround(worldPlacement(offset), size * 0.5f, 2.0f * std::max(outlineWidth, 0.0f));
    boxStamp_ = stamp;
    boxSize_ = size;
    boxOffset_ = offset;
    boxOutline_ = outlineWidth;
    boxKept_ = true;
    return box_;
}

}  // namespace tenacts
