// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/render/Renderer.h"
#include "platform/render/TextAnchor.h"

namespace tenacts {

/// Text standing in the world (a sign's words, a hint over a ledge).
class TextRenderer : public Renderer {
public:
    std::string text;
    Color color = Color::white();
    /// Object units: the height of one line, scaled by the transform.
    float characterSize = 0.5f;
    /// Which point of the text sits on the object's position.
    TextAnchor anchor = TextAnchor::MiddleCenter;

    /// Replaces the text shown from the next frame on.
    void setText(const std::string& value) { text = value; }

    Color tint() const override { return color; }
    void setTint(Color c) override { color = c; }

    void emit(CommandWriter& out) const override;
};

}  // namespace tenacts
