// SPDX-License-Identifier: MIT
#include "platform/ui/UiRect.h"

#include "platform/ui/UiTree.h"

namespace tenacts {

Rect UiRect::layoutIn(const Rect& parent) const {
    const Vec2 lo{parent.min.x + parent.size.x * anchorMin.x, parent.min.y + parent.size.y * anchorMin.y};
    const Vec2 hi{parent.min.x + parent.size.x * anchorMax.x, parent.min.y + parent.size.y * anchorMax.y};
    const Vec2 span = hi - lo;
    const Vec2 wh = span + size;
    const Vec2 pivotAt{lo.x + span.x * pivot.x + anchoredPosition.x,
                       lo.y + span.y * pivot.y + anchoredPosition.y};
    return {{pivotAt.x - wh.x * pivot.x, pivotAt.y - wh.y * pivot.y}, wh};
}

std::optional<Rect> UiRect::screenRect(Vec2 windowPixels) const {
    const auto frame = UiTree::frameOf(gameObject(), windowPixels);
    if (!frame) return std::nullopt;
    return frame->screen;
}

}  // namespace tenacts
