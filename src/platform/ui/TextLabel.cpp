// SPDX-License-Identifier: MIT
#include "platform/ui/TextLabel.h"

namespace tenacts {

void TextLabel::draw(const UiFrame& frame, CommandWriter& out) const {
    if (text.empty()) return;
    CommandWriter::setText(CommandWriter::item<TextDraw>(command(out, frame)), text,
                           fontSize * frame.pixelsPerUnit, color, alignment, frame.screen.size, wrap,
                           outline);
}

}  // namespace tenacts
