// SPDX-License-Identifier: MIT
#include "platform/ui/UiRect.h"

#include "platform/ui/UiTree.h"

namespace tenacts {

// Places a rectangle inside its parent from anchors, pivot, offset and size; screenRect gets
// window pixels through UiTree, which applies layoutIn at each level below the canvas.
Rect UiRect::layoutIn(const Rect& parent) const {
    const Vec2 lo{parent.min.x + parent.size.x * anchorMin_.x, parent.min.y + parent.size.y * anchorMin_.y};
    const Vec2 hi{parent.min.x + parent.size.x * anchorMax_.x, parent.min.y + parent.size.y * anchorMax_.y};
    const Vec2 span = hi - lo;
    const Vec2 wh = span + size_;
    const Vec2 pivotAt{lo.x + span.x * pivot_.x + anchoredPosition_.x,
                       lo.y + span.y * pivot_.y + anchoredPosition_.y};
    // For a parent from 0 to 200, anchors 0 and 1, size -20 and pivot 0.5, the span is 200, the
    // width 180, the pivot at 100 and the left edge at 10.
    return {{pivotAt.x - wh.x * pivot_.x, pivotAt.y - wh.y * pivot_.y}, wh};
}

std::optional<Rect> UiRect::screenRect(Vec2 windowPixels) const {
    const auto frame = UiTree::frameOf(gameObject(), windowPixels);
    if (!frame) return std::nullopt;
    return frame->screen;
}

}  // namespace tenacts
