// SPDX-License-Identifier: MIT
#include "platform/kit/GripPoint.h"

#include <algorithm>

namespace tenacts {

// Keeps a shared list of enabled points for abilities to search: enabling adds an entry, disabling
// removes it, and active() returns a filtered copy as plain pointers.
std::vector<Ref<GripPoint>>& GripPoint::registry() {
    static std::vector<Ref<GripPoint>> points;
    return points;
}

std::vector<GripPoint*> GripPoint::active() {
    auto& points = registry();
    // Drops references whose point is gone, so the loop below can dereference each entry.
    std::erase_if(points, [](const Ref<GripPoint>& p) { return !p; });
    std::vector<GripPoint*> live;
    live.reserve(points.size());
    for (const auto& p : points) {
        if (p->isActiveAndEnabled()) live.push_back(p.get());
    }
    return live;
}

void GripPoint::onEnable() {
    registry().emplace_back(*this);
}

void GripPoint::onDisable() {
    std::erase_if(registry(), [this](const Ref<GripPoint>& p) { return !p || p.get() == this; });
}

}  // namespace tenacts
