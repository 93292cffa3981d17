// SPDX-License-Identifier: MIT
#include "platform/ui/Selectable.h"

#include <algorithm>

namespace tenacts {

namespace {
// Gives controls their shared state colours and focus frame. Subclasses pass their own colours
// through stateTint() and call draw() for the frame, whose measures are scaled from reference
// units to pixels.
constexpr float kPressedShade = 0.8f;
constexpr float kDisabledOpacity = 0.5f;
/// Reference units between the control and its focus frame, and the frame's width.
constexpr float kFocusMargin = 6.0f;
constexpr float kFocusWidth = 4.0f;
}  // namespace

Color Selectable::stateTint(Color base) const {
    // Tested first, so a control switched off while pressed is faded but not darkened.
    if (!interactable_) return base.withAlpha(base.a * kDisabledOpacity);
    if (pressed_) return {base.r * kPressedShade, base.g * kPressedShade, base.b * kPressedShade, base.a};
    return base;
}

void Selectable::draw(const UiFrame& frame, CommandWriter& out) const {
    if (!focused_ || !isInteractable()) return;
    const float margin = kFocusMargin * frame.pixelsPerUnit;
    ShapeDraw s;
    s.shape = ShapeKind::RoundedBox;
    // The margin counts on both sides: at scale 1, 100 by 40 becomes 112 by 52.
    s.size = frame.screen.size + Vec2::one() * (2.0f * margin);
    s.cornerRadius = std::min(s.size.x, s.size.y) * 0.15f;
    s.material.color = Color::clear();
    s.outline = focusColor_;
    // Keeps the outline at least one pixel wide on small windows.
    s.outlineWidth = std::max(kFocusWidth * frame.pixelsPerUnit, 1.0f);
    CommandWriter::item<ShapeDraw>(command(out, frame)) = s;
}

}  // namespace tenacts
