// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Vec2.h"
#include "platform/render/Rect.h"

namespace tenacts {

class Canvas;

/// Where one UI object is this frame.
struct UiFrame {
    const Canvas* canvas = nullptr;
    /// Reference units, y up, before any scale: what children are laid out in.
    Rect layout;
    /// Window pixels, origin top-left: what is drawn and hit.
    Rect screen;
    /// Window pixels per reference unit for this object, its scale and its parents' included (y).
    float pixelsPerUnit = 1.0f;
};

/// Lays out the screen: one walk over every canvas, shared by drawing and pointer hit-testing so
/// that what is hit is exactly what is shown.
class UiTree {
public:
    using Visitor = std::function<void(GameObject& object, const UiFrame& frame)>;

    /// Every enabled canvas on an active object that is not inside another canvas, lowest sort order
    /// first, equal orders in creation order.
    static std::vector<Canvas*> canvases();
    /// Visits every active object under those canvases in drawing order: canvas by canvas, each
    /// object before its children, children in order. Nothing for an empty window.
    static void walk(Vec2 windowPixels, const Visitor& visit);
    /// The frame of one object, or none when it is hidden or not under an enabled canvas.
    static std::optional<UiFrame> frameOf(const GameObject& object, Vec2 windowPixels);
};

}  // namespace tenacts
