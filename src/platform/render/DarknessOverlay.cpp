// SPDX-License-Identifier: MIT
#include "platform/render/DarknessOverlay.h"

#include <algorithm>

namespace tenacts {

void DarknessOverlay::emit(CommandWriter& out) const {
    // Only the position counts: the clear area stays round whatever the object's rotation or scale.
    const Vec3 at = transform().position();
    Placement placement;
    placement.origin = at.xy();
    placement.z = at.z;
    CommandWriter::item<DarknessDraw>(command(out, placement)) =
        DarknessDraw{color_, std::max(radius_, 0.0f), std::max(softness_, 0.0f)};
}

}  // namespace tenacts
