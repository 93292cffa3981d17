// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/render/TextAnchor.h"
#include "platform/render/Tintable.h"
#include "platform/ui/UiChanges.h"
#include "platform/ui/UiWidget.h"

namespace tenacts {

/// A line or block of text on the screen: a clock, a rank name, a percentage.
class TextLabel : public UiWidget, public Tintable {
public:
    TextLabel() { raycastTarget = false; }

    const std::string& text() const { return text_; }
    /// Replaces the text shown from the next frame on.
    void setText(const std::string& value) { UiChanges::set(text_, value); }
    /// Reference units: the height of one line (scaled with the canvas).
    float fontSize() const { return fontSize_; }
    void setFontSize(float value) { UiChanges::set(fontSize_, value); }
    Color color() const { return color_; }
    void setColor(Color value) { UiChanges::set(color_, value); }
    /// How the text sits in the label's rectangle.
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor value) { UiChanges::set(alignment_, value); }
    /// Breaks lines at the rectangle's width.
    bool wrap() const { return wrap_; }
    void setWrap(bool value) { UiChanges::set(wrap_, value); }
    /// A rim round the glyphs, so HUD text stays readable over bright and busy scenery; clear for none.
    Color outline() const { return outline_; }
    void setOutline(Color value) { UiChanges::set(outline_, value); }

    Color tint() const override { return color_; }
    void setTint(Color c) override { setColor(c); }

    void draw(const UiFrame& frame, CommandWriter& out) const override;

private:
    std::string text_;
    float fontSize_ = 32.0f;
    Color color_ = Color::white();
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool wrap_ = true;
    Color outline_ = Color::clear();
};

}  // namespace tenacts
