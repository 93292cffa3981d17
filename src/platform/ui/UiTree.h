// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Vec2.h"
#include "platform/render/Rect.h"

namespace tenacts {

class Canvas;
class UiRect;
class UiWidget;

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

/// What a kept walk knows of one object: its rectangle (or null) and its widgets in component order.
struct UiParts {
    const GameObject* object = nullptr;
    const UiRect* rect = nullptr;
    std::vector<const UiWidget*> widgets;
};

/// One object on the way from a UI object up to the top of its hierarchy, with what frameOf needs of it.
struct UiLink {
    const GameObject* object = nullptr;
    std::uint32_t componentRevision = 0;
    const UiRect* rect = nullptr;
    const Canvas* canvas = nullptr;
};

/// An object's way up, kept by a caller that asks for the same object's frame every frame (the focused
/// control): found again only when the engine's components, an object's own components or a parent
/// changed, so a steady frame makes no type test.
struct UiChain {
    std::uint64_t componentSetStamp = 0;
    /// The object first, the top of its hierarchy last.
    std::vector<UiLink> links;
};

/// Lays out the screen: one walk over every canvas, shared by drawing and pointer hit-testing so
/// that what is hit is exactly what is shown.
class UiTree {
public:
    using Visitor = std::function<void(GameObject& object, const UiFrame& frame)>;
    using PartsVisitor = std::function<void(const UiParts& parts, const UiFrame& frame)>;

    /// Every enabled canvas on an active object that is not inside another canvas, lowest sort order
    /// first, equal orders in creation order.
    static std::vector<Canvas*> canvases();
    /// Visits every active object under those canvases in drawing order: canvas by canvas, each
    /// object before its children, children in order. Nothing for an empty window.
    static void walk(Vec2 windowPixels, const Visitor& visit);
    /// The frame of one object, or none when it is hidden or not under an enabled canvas.
    static std::optional<UiFrame> frameOf(const GameObject& object, Vec2 windowPixels);
    /// The same, through `chain`, which is found again first unless it still describes `object`'s way up.
    static std::optional<UiFrame> frameOf(const GameObject& object, Vec2 windowPixels, UiChain& chain);

    /// The same walk for a caller that comes back every frame (the draw list): each object's rectangle
    /// and widgets are kept while the engine's set of components stays the same, so a steady frame
    /// makes no type test and no allocation. Objects shown or hidden only change what is visited.
    void walkKept(Vec2 windowPixels, const PartsVisitor& visit);

private:
    /// The parts of the object visited next, kept from the last walk when it is the same object.
    const UiParts& partsOf(const GameObject& object);

    std::uint64_t keptStamp_ = 0;
    /// In the order last visited, looked up by position and found again where the object differs. A
    /// deque, so that a parent's parts stay where they are while its children's are added.
    std::deque<UiParts> kept_;
    std::size_t next_ = 0;
    std::vector<Canvas*> canvases_;

    /// gatherCanvases for walkKept, with each canvas's "inside another canvas" kept: that search tests
    /// the type of every component up the chain, every frame, and the map has many canvases.
    void gatherKeptCanvases();
    /// Whether a canvas (by its place in the engine's list of canvases) is inside another, and what
    /// the answer came from: its chain's change stamp (a new parent anywhere above) and the sum of the
    /// component revisions up the chain (a component added or going anywhere above).
    struct Nesting {
        std::uint64_t stamp = 0;
        std::uint64_t revisions = 0;
        bool known = false;
        bool nested = false;
    };
    std::vector<Nesting> nesting_;
    std::uint64_t nestingStamp_ = 0;
};

}  // namespace tenacts
