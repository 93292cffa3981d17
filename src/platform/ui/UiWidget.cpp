// SPDX-License-Identifier: MIT
#include "platform/ui/UiWidget.h"

namespace tenacts {

DrawCommand UiWidget::command(const UiFrame& frame) const {
    DrawCommand c;
    c.space = DrawSpace::Screen;
    c.placement.origin = frame.screen.center();
    c.placement.axisX = {1.0f, 0.0f};
    c.placement.axisY = {0.0f, -1.0f};
    c.source = Ref<const Component>(this);
    return c;
}

}  // namespace tenacts
