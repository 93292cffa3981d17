// SPDX-License-Identifier: MIT
#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/engine/Mathf.h"
#include "platform/engine/Transform.h"

namespace tenacts {

// Writes a mesh renderer's fields as a shape command and works out the world box around that
// shape. Both start from the same offset placement, and the box is reused while its inputs match.
void MeshRenderer::emit(CommandWriter& out) const {
    const float opacity = Mathf::clamp01(alpha_);
    ShapeDraw& s = CommandWriter::item<ShapeDraw>(command(out, worldPlacement(offset_)));
    s.shape = shape_;
    s.size = size_;
    s.cornerRadius = cornerRadius_;
    s.material = material_;
    // Scales the command's copy and leaves material_ as set: alpha_ 0.5 turns a pattern alpha of
    // 0.25 into 0.125.
    s.material.color.a *= opacity;
    s.material.patternColor.a *= opacity;
    s.outline = outlineColor_.withAlpha(outlineColor_.a * opacity);
    s.outlineWidth = outlineWidth_;
}

std::optional<Rect> MeshRenderer::worldBounds() const {
    const std::uint64_t stamp = chainStamp();
    // Shape, corner radius and colours are not compared, since the box is worked out without them.
    if (boxKept_ && boxStamp_ == stamp && boxSize_ == size_ && boxOffset_ == offset_ &&
        boxOutline_ == outlineWidth_)
        return box_;
    // Every shape stays inside its size; a stroke's mitred corners reach at most twice its width out.
    box_ = boundsAround(worldPlacement(offset_), size_ * 0.5f, 2.0f * std::max(outlineWidth_, 0.0f));
    boxStamp_ = stamp;
    boxSize_ = size_;
    boxOffset_ = offset_;
    boxOutline_ = outlineWidth_;
    // Until this is set, the default key fields cannot pass for a kept box.
    boxKept_ = true;
    return box_;
}

}  // namespace tenacts
