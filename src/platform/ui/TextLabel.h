// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/render/TextAnchor.h"
#include "platform/render/Tintable.h"
#include "platform/ui/UiWidget.h"

namespace tenacts {

/// A line or block of text on the screen: a clock, a rank name, a percentage.
class TextLabel : public UiWidget, public Tintable {
public:
    TextLabel() { raycastTarget = false; }

    std::string text;
    /// Reference units: the height of one line (scaled with the canvas).
    float fontSize = 32.0f;
    Color color = Color::white();
    /// How the text sits in the label's rectangle.
    TextAnchor alignment = TextAnchor::MiddleCenter;
    /// Breaks lines at the rectangle's width.
    bool wrap = true;
    /// A rim round the glyphs, so HUD text stays readable over bright and busy scenery; clear for none.
    Color outline = Color::clear();

    /// Replaces the text shown from the next frame on.
    void setText(const std::string& value) { text = value; }

    Color tint() const override { return color; }
    void setTint(Color c) override { color = c; }

    void draw(const UiFrame& frame, CommandWriter& out) const override;
};

}  // namespace tenacts
