// SPDX-License-Identifier: MIT
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Mathf.h"

namespace tenacts {

namespace {

/// The handle is as tall as the slider (at most as wide); the track runs between the handle's
/// centre positions at either end, so the handle never leaves the rectangle.
struct Parts {
    float handle;
    float trackWidth;
    float trackHeight;
};

// A 200 by 20 slider gets a handle of 20 and a track 180 wide and 7 high. When it is no wider than
// tall, the track width is 0.
Parts partsOf(Vec2 size) {
    const float handle = std::min(size.x, size.y);
    return {handle, std::max(size.x - handle, 0.0f), size.y * 0.35f};
}

}  // namespace

// Also works for a reversed range: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
float Slider::normalizedValue() const {
    const float span = maxValue_ - minValue_;
    return span == 0.0f ? 0.0f : Mathf::clamp01((value_ - minValue_) / span);
}

// Orders the ends first, since the minimum may be set above the maximum.
float Slider::constrain(float v) const {
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    v = Mathf::clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::setValue(float v) {
    if (std::isnan(v)) return;
    const float next = constrain(v);
    // Compares after constraining, so dragging on past an end does not notify again.
    if (next == value_) return;
    UiChanges::set(value_, next);
    // The value is stored before the calls run, so a handler reading value() gets the new one.
    onValueChanged.invoke(AuthoredValue{value_});
}

void Slider::setValueWithoutNotify(float v) {
    if (!std::isnan(v)) UiChanges::set(value_, constrain(v));
}

void Slider::onCreate() {
    // setValueWithoutNotify() ignores NaN, so an authored NaN is replaced by the minimum first.
    setValueWithoutNotify(std::isnan(value_) ? minValue_ : value_);
}

float Slider::valueAt(const UiFrame& frame, Vec2 pixel) const {
    const Parts p = partsOf(frame.screen.size);
    // Without a track there is nothing to divide by, so the value stays.
    if (p.trackWidth <= 0.0f) return value_;
    const float left = frame.screen.center().x - p.trackWidth * 0.5f;
    // With a track 180 wide starting at pixel 310, pixel 355 is a quarter along: 2.5 on a range of
    // 0 to 10.
    return minValue_ + (maxValue_ - minValue_) * Mathf::clamp01((pixel.x - left) / p.trackWidth);
}

void Slider::pointerDown(const UiFrame& frame, Vec2 pixel) {
    setValue(valueAt(frame, pixel));
}

void Slider::pointerDrag(const UiFrame& frame, Vec2 pixel) {
    setValue(valueAt(frame, pixel));
}

bool Slider::adjust(int direction) {
    const float step =
        keyStep > 0.0f ? keyStep : (wholeNumbers_ ? 1.0f : std::abs(maxValue_ - minValue_) / 10.0f);
    // On a reversed range Right lowers the value, so the handle still moves right.
    const float sign = maxValue_ >= minValue_ ? 1.0f : -1.0f;
    setValue(value_ + static_cast<float>(direction) * step * sign);
    // Reports the key as used even at an end of the range, so the focus stays here.
    return true;
}

void Slider::draw(const UiFrame& frame, CommandWriter& out) const {
    if (showParts_) {
        const Parts p = partsOf(frame.screen.size);
        const float t = normalizedValue();
        auto part = [&](ShapeKind shape, float centerX, Vec2 size, Color color) {
            DrawCommand& c = command(out, frame);
            c.placement.origin = c.placement.apply({centerX, 0.0f});
            ShapeDraw s;
            s.shape = shape;
            s.size = size;
            s.cornerRadius = size.y * 0.5f;
            s.material.color = stateTint(color);
            CommandWriter::item<ShapeDraw>(c) = s;
        };
        const float left = -p.trackWidth * 0.5f;
        // One track height longer than the travel, so half a height extends past each end
        // position.
        part(ShapeKind::RoundedBox, 0.0f, {p.trackWidth + p.trackHeight, p.trackHeight}, trackColor_);
        // At 0 the fill would still be one track height wide, so it is left out.
        if (t > 0.0f) {
            const float fill = p.trackWidth * t + p.trackHeight;
            // Starts at the track's left cap: with width 180, height 7 and t 0.5, fill is 97 and
            // its centre -45.
            part(ShapeKind::RoundedBox, left - p.trackHeight * 0.5f + fill * 0.5f, {fill, p.trackHeight},
                 fillColor_);
        }
        part(ShapeKind::Circle, left + p.trackWidth * t, Vec2::one() * (p.handle * 0.9f), handleColor_);
    }
    Selectable::draw(frame, out);
}

}  // namespace tenacts
