// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Vec2.h"
#include "platform/render/DrawList.h"
#include "platform/render/Rect.h"
#include "platform/ui/UiTree.h"

namespace tenacts {

class Renderer;

/// Gathers one frame into a DrawList: every visible renderer that may reach the camera's view (world,
/// by sorting order, then farther z first, then creation), the guides when asked, every widget of every
/// enabled canvas (canvas sort order, then hierarchy order) and the main camera's view. Call it from the
/// engine's drawing moment (Engine::setRenderer) or after Engine::step, with the window size in pixels; it
/// only reads the scene, except that it tells the main camera the window size so its bounds use the window's
/// aspect.
class DrawListBuilder {
public:
    /// Refills `out` (its hooks are cleared: the front end sets the fade and banner afterwards). Given the
    /// same list every frame, the world and UI commands are written over the last frame's, keeping their
    /// buffers: a steady frame allocates nothing.
    void build(DrawList& out, Vec2 windowPixels, bool withGuides = false);
    /// The same into a new list.
    DrawList build(Vec2 windowPixels, bool withGuides = false);

private:
    void buildWorld(DrawList& out, const std::optional<Rect>& shown);
    void buildGuides(DrawList& out);
    void buildUi(DrawList& out);

    struct Sorted {
        const Renderer* renderer;
        int order;
        float z;
        /// Its place among this frame's visible renderers, which are gathered in creation order.
        std::uint32_t created;

        bool operator==(const Sorted&) const = default;
    };
    /// This frame's visible renderers in creation order, and last frame's: while they are the same, so
    /// is the drawing order, which need not be sorted again.
    std::vector<Sorted> gathered_;
    std::vector<Sorted> lastGathered_;
    std::vector<Sorted> renderers_;
    UiTree ui_;
};

}  // namespace tenacts
