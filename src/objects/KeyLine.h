// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tenacts {

class LineRenderer;

/// Draws a line through a list of points every frame (a key's string to its door, a fuse's decoration).
class KeyLine : public Component {
public:
    /// The points the line passes through, in order.
    std::vector<Ref<Transform>> Points;
    /// The line that is drawn.
    Ref<LineRenderer> LR;

    void onStart() override;
    void onUpdate() override;
};

}  // namespace tenacts
