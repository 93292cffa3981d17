// SPDX-License-Identifier: MIT
#include "platform/render/DarknessOverlay.h"

#include <algorithm>

namespace tenacts {

void DarknessOverlay::emit(std::vector<DrawCommand>& out) const {
    // Only the position counts: the clear area stays round whatever the object's rotation or scale.
    const Vec3 at = transform().position();
    Placement placement;
    placement.origin = at.xy();
    placement.z = at.z;
    DrawCommand c = command(placement);
    c.item = DarknessDraw{color, std::max(radius, 0.0f), std::max(softness, 0.0f)};
    out.push_back(std::move(c));
}

}  // namespace tenacts
