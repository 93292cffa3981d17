// SPDX-License-Identifier: MIT
#include "platform/ui/TextLabel.h"

namespace tenacts {

// Emits one text item, or none for empty text; 32 units at 1.5 pixels per unit make a 48 pixel
// font.
void TextLabel::draw(const UiFrame& frame, CommandWriter& out) const {
    if (text_.empty()) return;
    CommandWriter::setText(CommandWriter::item<TextDraw>(command(out, frame)), text_,
                           fontSize_ * frame.pixelsPerUnit, color_, alignment_, frame.screen.size, wrap_,
                           outline_);
}

}  // namespace tenacts
