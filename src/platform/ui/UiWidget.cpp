// SPDX-License-Identifier: MIT
#include "platform/ui/UiWidget.h"

namespace tenacts {

// Starts a widget's draw command at its frame's centre, negating y because window pixels run
// downwards.
DrawCommand& UiWidget::command(CommandWriter& out, const UiFrame& frame) const {
    Placement p;
    p.origin = frame.screen.center();
    p.axisX = {1.0f, 0.0f};
    p.axisY = {0.0f, -1.0f};
    return out.add(DrawSpace::Screen, p, this);
}

}  // namespace tenacts
