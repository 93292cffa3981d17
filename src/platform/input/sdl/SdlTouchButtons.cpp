// SPDX-License-Identifier: MIT
#include "platform/input/sdl/SdlTouchButtons.h"

#include <algorithm>

namespace tenacts {
namespace {

/// Fractions of the viewport height.
constexpr float kRadius = 0.075f;
constexpr float kMargin = 0.04f;
/// A touch counts a little outside the drawn circle: thumbs are wide.
constexpr float kReach = 1.1f;

constexpr Color kFace{1.0f, 1.0f, 1.0f, 0.16f};
constexpr Color kFaceHeld{1.0f, 1.0f, 1.0f, 0.38f};
constexpr Color kRim{1.0f, 1.0f, 1.0f, 0.5f};
constexpr Color kIcon{1.0f, 1.0f, 1.0f, 0.8f};

DrawCommand screenCommand(Vec2 at, Vec2 axisX, Vec2 axisY) {
    DrawCommand c;
    c.space = DrawSpace::Screen;
    c.placement.origin = at;
    c.placement.axisX = axisX;
    c.placement.axisY = axisY;
    return c;
}

ShapeDraw shape(ShapeKind kind, Vec2 size, Color fill) {
    ShapeDraw s;
    s.shape = kind;
    s.size = size;
    s.material.color = fill;
    return s;
}

}  // namespace

void SdlTouchButtons::layout(Vec2 size) {
    const float r = kRadius * size.y;
    const float m = kMargin * size.y;
    const float bottom = size.y - m - r;
    buttons_ = {
        {Action::Left, {m + r, bottom}, r},
        {Action::Right, {m + 3.4f * r, bottom}, r},
        {Action::Down, {size.x - m - 3.4f * r, bottom}, r},
        {Action::Jump, {size.x - m - r, bottom}, r},
    };
    // No menu button of its own: the HUD's pause button sits in that corner and takes taps and clicks
    // alike, and a second one drawn over it hid it.
}

void SdlTouchButtons::setShown(bool shown) {
    if (!shown) releaseAll();
    shown_ = shown;
}

std::optional<Action> SdlTouchButtons::at(Vec2 pixel) const {
    for (const Button& b : buttons_) {
        if (Vec2::distance(pixel, b.center) <= b.radius * kReach) return b.action;
    }
    return std::nullopt;
}

std::optional<Action> SdlTouchButtons::pointerDown(std::int64_t pointer, Vec2 pixel) {
    if (!shown_) return std::nullopt;
    const std::optional<Action> hit = at(pixel);
    if (hit) pointers_[pointer] = hit;
    return hit;
}

std::optional<Action> SdlTouchButtons::pointerMove(std::int64_t pointer, Vec2 pixel) {
    auto it = pointers_.find(pointer);
    if (it == pointers_.end()) return std::nullopt;
    const std::optional<Action> now = at(pixel);
    const bool changed = now != it->second;
    it->second = now;
    return changed ? now : std::nullopt;
}

bool SdlTouchButtons::pointerUp(std::int64_t pointer) {
    return pointers_.erase(pointer) > 0;
}

bool SdlTouchButtons::held(Action action) const {
    return std::any_of(pointers_.begin(), pointers_.end(), [&](const auto& p) { return p.second == action; });
}

void SdlTouchButtons::draw(std::vector<DrawCommand>& out) const {
    if (!shown_) return;
    for (const Button& b : buttons_) {
        const Vec2 up{0.0f, -1.0f};
        DrawCommand face = screenCommand(b.center, {1.0f, 0.0f}, up);
        ShapeDraw disc =
            shape(ShapeKind::Circle, Vec2::one() * (2.0f * b.radius), held(b.action) ? kFaceHeld : kFace);
        disc.outline = kRim;
        disc.outlineWidth = std::max(1.0f, b.radius * 0.05f);
        face.item = disc;
        out.push_back(face);

        const float s = b.radius * 0.8f;
        // A triangle pointing the button's way; axes turned so the triangle's local up points there.
        const Vec2 toward = b.action == Action::Left    ? Vec2{-1.0f, 0.0f}
                            : b.action == Action::Right ? Vec2{1.0f, 0.0f}
                            : b.action == Action::Down  ? Vec2{0.0f, 1.0f}
                                                        : up;
        // Local x is local up turned a quarter clockwise on screen, so the triangle is never mirrored.
        DrawCommand icon = screenCommand(b.center, {-toward.y, toward.x}, toward);
        icon.item = shape(ShapeKind::Triangle, {0.8f * s, 0.7f * s}, kIcon);
        out.push_back(icon);
    }
}

}  // namespace tenacts
