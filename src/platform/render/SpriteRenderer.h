// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Ref.h"
#include "platform/render/Picture.h"
#include "platform/render/Renderer.h"

namespace tenacts {

/// A picture placed in the world (a sign, an icon over a door), tinted by its colour.
class SpriteRenderer : public Renderer {
public:
    /// From the PictureLibrary; none draws a plain box in `color`.
    Ref<Picture> picture;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    /// Object units, scaled by the transform.
    Vec2 size{1.0f, 1.0f};

    Color tint() const override { return color; }
    void setTint(Color c) override { color = c; }

    void emit(CommandWriter& out) const override;
    std::optional<Rect> worldBounds() const override;
};

}  // namespace tenacts
