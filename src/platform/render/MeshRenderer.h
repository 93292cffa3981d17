// SPDX-License-Identifier: MIT
#pragma once

#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShapeKind.h"

namespace tenacts {

/// A solid piece of the world drawn as a shape: a platform, a brick, a pane of glass.
class MeshRenderer : public Renderer {
public:
    ShapeKind shape = ShapeKind::Box;
    /// Object units, scaled by the transform.
    Vec2 size{1.0f, 1.0f};
    /// Object units from the object's origin to the shape's centre.
    Vec2 offset;
    /// Object units; RoundedBox only.
    float cornerRadius = 0.15f;
    /// This renderer's own material: its colour is the fill, its offset scrolls the pattern.
    Material material;
    Color outlineColor = Color::clear();
    /// World units (not scaled by the transform); 0 draws no outline.
    float outlineWidth = 0.0f;
    /// 0 to 1, multiplied into the fill and outline opacity.
    float alpha = 1.0f;

    /// The material colour.
    Color tint() const override { return material.color; }
    void setTint(Color color) override { material.color = color; }

    void emit(CommandWriter& out) const override;
    std::optional<Rect> worldBounds() const override;

private:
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
