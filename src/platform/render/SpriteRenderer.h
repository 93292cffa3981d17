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
    const Ref<Picture>& picture() const { return picture_; }
    void setPicture(const Ref<Picture>& picture) { update(picture_, picture); }
    Color color() const { return color_; }
    void setColor(Color color) { update(color_, color); }
    bool flipX() const { return flipX_; }
    void setFlipX(bool flip) { update(flipX_, flip); }
    bool flipY() const { return flipY_; }
    void setFlipY(bool flip) { update(flipY_, flip); }
    /// Object units, scaled by the transform.
    Vec2 size() const { return size_; }
    void setSize(Vec2 size) { update(size_, size); }

    Color tint() const override { return color_; }
    void setTint(Color c) override { setColor(c); }

    void emit(CommandWriter& out) const override;
    std::optional<Rect> worldBounds() const override;

private:
    Ref<Picture> picture_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
    Vec2 size_{1.0f, 1.0f};
};

}  // namespace tenacts
