// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"
#include "platform/ui/UiChanges.h"

namespace tenacts {

/// The root of a screen layout: its object's children are laid out on a canvas of 1280 by 720
/// reference units scaled uniformly to fit the window, so the canvas grows in the window's longer
/// direction and anchors decide where things go. A disabled canvas shows nothing and takes no input.
class Canvas : public Component {
public:
    /// Reference units.
    static constexpr Vec2 kReferenceSize{1280.0f, 720.0f};

    /// Drawn above canvases of a lower order (and hit first); equal orders go in creation order.
    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int value) { UiChanges::set(sortOrder_, value); }
    /// Keyboard and gamepad focus may move to this canvas's widgets (off for an in-play overlay whose
    /// buttons should not catch the player's direction keys).
    bool navigation() const { return navigation_; }
    void setNavigation(bool value) { UiChanges::set(navigation_, value); }

    /// Window pixels per reference unit; 0 for an empty window.
    static float scaleFactor(Vec2 windowPixels);
    /// The canvas size in reference units for a window: 1280 by 720 or larger in one direction.
    static Vec2 sizeInUnits(Vec2 windowPixels);

    // Shown or hidden, a canvas changes what is drawn.
    void onEnable() override { UiChanges::note(); }
    void onDisable() override { UiChanges::note(); }

private:
    int sortOrder_ = 0;
    bool navigation_ = true;
};

}  // namespace tenacts
