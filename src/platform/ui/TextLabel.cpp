// SPDX-License-Identifier: MIT
#include "platform/ui/TextLabel.h"

namespace tenacts {

void TextLabel::draw(const UiFrame& frame, std::vector<DrawCommand>& out) const {
    if (text.empty()) return;
    DrawCommand c = command(frame);
    c.item =
        TextDraw{text, fontSize * frame.pixelsPerUnit, color, alignment, frame.screen.size, wrap, outline};
    out.push_back(std::move(c));
}

}  // namespace tenacts
