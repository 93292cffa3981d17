// SPDX-License-Identifier: MIT
#pragma once

#include "platform/scenes/AuthoredEvent.h"
#include "platform/ui/Selectable.h"

namespace tenacts {

/// A value dragged along a horizontal track, minimum at the left: volumes, limits. Pressing on the
/// track jumps the value there; Left and Right step it while focused. Every change of the value
/// runs onValueChanged with the new value (a float) as the sender's value.
class Slider : public Selectable {
public:
    float minValue() const { return minValue_; }
    void setMinValue(float value) { UiChanges::set(minValue_, value); }
    float maxValue() const { return maxValue_; }
    void setMaxValue(float value) { UiChanges::set(maxValue_, value); }
    /// Rounds every value to a whole number.
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool value) { UiChanges::set(wholeNumbers_, value); }
    /// Change per Left/Right press; 0 means a tenth of the range (1 with whole numbers).
    float keyStep = 0.0f;
    /// The calls bound when the scene is authored; dynamic ones get the new value.
    AuthoredEvent onValueChanged;
    /// Draws its own track, fill and handle; off when the scene builds them from images.
    bool showParts() const { return showParts_; }
    void setShowParts(bool value) { UiChanges::set(showParts_, value); }
    Color trackColor() const { return trackColor_; }
    void setTrackColor(Color value) { UiChanges::set(trackColor_, value); }
    Color fillColor() const { return fillColor_; }
    void setFillColor(Color value) { UiChanges::set(fillColor_, value); }
    Color handleColor() const { return handleColor_; }
    void setHandleColor(Color value) { UiChanges::set(handleColor_, value); }

    /// The current value, within the range.
    float value() const { return value_; }
    /// 0 to 1 along the range (0 for an empty range).
    float normalizedValue() const;
    /// Clamps `v` to the range (rounded with whole numbers) and, when that changes the value,
    /// runs onValueChanged once. A NaN is ignored.
    void setValue(float v);
    /// The same without running onValueChanged (loading stored settings into the control).
    void setValueWithoutNotify(float v);
    /// For scene loading only: keeps `v` as written; onCreate brings it into the range, since the
    /// range may be read after it.
    void setAuthoredValue(float v) { UiChanges::set(value_, v); }

    void onCreate() override;
    void pointerDown(const UiFrame& frame, Vec2 pixel) override;
    void pointerDrag(const UiFrame& frame, Vec2 pixel) override;
    bool adjust(int direction) override;
    void draw(const UiFrame& frame, CommandWriter& out) const override;

private:
    float constrain(float v) const;
    /// The value under a window pixel of the slider's frame.
    float valueAt(const UiFrame& frame, Vec2 pixel) const;

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    bool showParts_ = true;
    Color trackColor_{0.18f, 0.2f, 0.26f, 1.0f};
    Color fillColor_{0.35f, 0.72f, 1.0f, 1.0f};
    Color handleColor_ = Color::white();
    float value_ = 0.0f;
};

}  // namespace tenacts
