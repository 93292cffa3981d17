// SPDX-License-Identifier: MIT
#include "objects/KeyLine.h"

#include <cstddef>

#include "platform/render/LineRenderer.h"

namespace tenacts {

void KeyLine::onStart() {
    if (LineRenderer* line = LR.get()) line->setPositionCount(static_cast<int>(Points.size()));
}

void KeyLine::onUpdate() {
    LineRenderer* line = LR.get();
    if (!line) return;
    for (std::size_t i = 0; i < Points.size(); ++i) {
        // A point destroyed meanwhile keeps the place it had last.
        if (const Transform* point = Points[i].get())
            line->setPosition(static_cast<int>(i), point->position());
    }
}

}  // namespace tenacts
