// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/render/Renderer.h"
#include "platform/render/TextAnchor.h"

namespace tenacts {

/// Text standing in the world (a sign's words, a hint over a ledge).
class TextRenderer : public Renderer {
public:
    const std::string& text() const { return text_; }
    /// Replaces the text shown from the next frame on.
    void setText(const std::string& value) { update(text_, value); }
    Color color() const { return color_; }
    void setColor(Color color) { update(color_, color); }
    /// Object units: the height of one line, scaled by the transform.
    float characterSize() const { return characterSize_; }
    void setCharacterSize(float size) { update(characterSize_, size); }
    /// Which point of the text sits on the object's position.
    TextAnchor anchor() const { return anchor_; }
    void setAnchor(TextAnchor anchor) { update(anchor_, anchor); }

    Color tint() const override { return color_; }
    void setTint(Color c) override { setColor(c); }

    void emit(CommandWriter& out) const override;

private:
    std::string text_;
    Color color_ = Color::white();
    float characterSize_ = 0.5f;
    TextAnchor anchor_ = TextAnchor::MiddleCenter;
};

}  // namespace tenacts
