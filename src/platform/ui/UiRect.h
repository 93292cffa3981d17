// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"
#include "platform/render/Rect.h"
#include "platform/ui/UiChanges.h"

namespace tenacts {

/// Where a UI object sits inside its parent's rectangle, in canvas reference units with y up and
/// (0, 0) at the bottom-left. Anchors are fractions of the parent's rectangle: equal anchors pin a
/// point, different ones stretch between two. An object under a canvas without a UiRect covers its
/// parent's rectangle. The transform's local position (x, y) adds to the anchored position and its
/// local scale (x, y) scales the drawn rectangle and its children about the pivot, so tweens of
/// position and scale work on UI as on the world; its rotation is not used.
class UiRect : public Component {
public:
    /// 0 to 1 of the parent's rectangle, for the lower-left and upper-right corners.
    Vec2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(Vec2 value) { UiChanges::set(anchorMin_, value); }
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(Vec2 value) { UiChanges::set(anchorMax_, value); }
    /// 0 to 1 of this rectangle: the point placed at the anchored position and scaled about.
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 value) { UiChanges::set(pivot_, value); }
    /// Reference units from the anchor point (between the anchors, by the pivot) to the pivot.
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    void setAnchoredPosition(Vec2 value) { UiChanges::set(anchoredPosition_, value); }
    /// Reference units added to the span between the anchors: the size itself when the anchors are
    /// equal, a margin (negative: inset) when they stretch.
    Vec2 size() const { return size_; }
    void setSize(Vec2 value) { UiChanges::set(size_, value); }

    /// The rectangle in the parent's rectangle `parent` (reference units), before any scale.
    Rect layoutIn(const Rect& parent) const;
    /// Window pixels (origin top-left) as drawn this frame, or none when the object is hidden or not
    /// under an enabled canvas.
    std::optional<Rect> screenRect(Vec2 windowPixels) const;

private:
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_;
    Vec2 size_{100.0f, 100.0f};
};

}  // namespace tenacts
