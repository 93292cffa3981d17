// SPDX-License-Identifier: MIT
#pragma once

#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShapeKind.h"

namespace tenacts {

/// A solid piece of the world drawn as a shape: a platform, a brick, a pane of glass.
class MeshRenderer : public Renderer {
public:
    ShapeKind shape() const { return shape_; }
    void setShape(ShapeKind shape) { update(shape_, shape); }
    /// Object units, scaled by the transform.
    Vec2 size() const { return size_; }
    void setSize(Vec2 size) { update(size_, size); }
    /// Object units from the object's origin to the shape's centre.
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset) { update(offset_, offset); }
    /// Object units; RoundedBox only.
    float cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(float radius) { update(cornerRadius_, radius); }
    /// This renderer's own material: its colour is the fill, its offset scrolls the pattern.
    const Material& material() const { return material_; }
    void setMaterial(const Material& material) { update(material_, material); }
    Color outlineColor() const { return outlineColor_; }
    void setOutlineColor(Color color) { update(outlineColor_, color); }
    /// World units (not scaled by the transform); 0 draws no outline.
    float outlineWidth() const { return outlineWidth_; }
    void setOutlineWidth(float width) { update(outlineWidth_, width); }
    /// 0 to 1, multiplied into the fill and outline opacity.
    float alpha() const { return alpha_; }
    void setAlpha(float alpha) { update(alpha_, alpha); }

    /// The material colour.
    Color tint() const override { return material_.color; }
    void setTint(Color color) override {
        Material m = material_;
        m.color = color;
        setMaterial(m);
    }

    void emit(CommandWriter& out) const override;
    std::optional<Rect> worldBounds() const override;

private:
    ShapeKind shape_ = ShapeKind::Box;
    Vec2 size_{1.0f, 1.0f};
    Vec2 offset_;
    float cornerRadius_ = 0.15f;
    Material material_;
    Color outlineColor_ = Color::clear();
    float outlineWidth_ = 0.0f;
    float alpha_ = 1.0f;

    // The last box worked out and what it came from, kept while none of it changes: the draw list asks
    // every frame for the box of every piece of a level, and most never move.
    mutable std::uint64_t boxStamp_ = 0;
    mutable Vec2 boxSize_;
    mutable Vec2 boxOffset_;
    mutable float boxOutline_ = 0.0f;
    mutable Rect box_;
    mutable bool boxKept_ = false;
};

}  // namespace tenacts
