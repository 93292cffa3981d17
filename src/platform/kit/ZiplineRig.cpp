// SPDX-License-Identifier: MIT
#include "platform/kit/ZiplineRig.h"

#include <algorithm>

#include "platform/kit/GripPoint.h"
#include "platform/render/LineRenderer.h"

namespace tenacts {

// Works out the line between the two poles, makes sure a grip point exists on creation, and
// redraws the line every late update. Poles are read afresh on each call, so moved ones need no
// notice.
Vec2 ZiplineRig::firstPolePosition() const {
    return firstPole ? firstPole->position().xy() : Vec2{};
}
Vec2 ZiplineRig::secondPolePosition() const {
    return secondPole ? secondPole->position().xy() : Vec2{};
}

Vec2 ZiplineRig::pointOnLine(float x) const {
    const Vec2 a = firstPolePosition();
    const Vec2 b = secondPolePosition();
    // Equal x values would divide by zero in the slope.
    if (a.x == b.x) return a;
    const float cx = std::clamp(x, std::min(a.x, b.x), std::max(a.x, b.x));
    // Poles at (0, 4) and (10, 2) give a slope of -0.2, so x = 5 yields y = 3 and x = 12 is
    // clamped to the second pole. Swapping the poles gives the same result.
    const float slope = (a.y - b.y) / (a.x - b.x);
    return {cx, a.y + slope * (cx - a.x)};
}

void ZiplineRig::onCreate() {
    if (!gripPoint) {
        GameObject& made = GameObject::create("Grip Point");
        made.transform().setParent(&transform(), false);
        const Vec2 middle = (firstPolePosition() + secondPolePosition()) * 0.5f;
        made.transform().setPosition({middle.x, middle.y, transform().position().z});
        gripPoint = made.transform();
    }
    if (!gripPoint->gameObject().getComponent<GripPoint>()) gripPoint->gameObject().addComponent<GripPoint>();
    // Places the line right away instead of leaving it as authored until the first late update.
    onLateUpdate();
}

void ZiplineRig::onLateUpdate() {
    // Poles may be moved by level pieces; the drawn line follows them.
    auto* line = getComponent<LineRenderer>();
    if (!line || !firstPole || !secondPole) return;
    const float z = transform().position().z;
    const Vec2 a = firstPolePosition();
    const Vec2 b = secondPolePosition();
    line->setUseWorldSpace(true);
    // Point by point: a new list every frame would allocate for a line that rarely moves.
    line->setPositionCount(2);
    line->setPosition(0, {a.x, a.y, z});
    line->setPosition(1, {b.x, b.y, z});
}

}  // namespace tenacts
