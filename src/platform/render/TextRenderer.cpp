// SPDX-License-Identifier: MIT
#include "platform/render/TextRenderer.h"

namespace tenacts {

// Writes one text draw at the object's world placement, and nothing at all while the text is
// empty.
void TextRenderer::emit(CommandWriter& out) const {
    if (text_.empty()) return;
    CommandWriter::setText(CommandWriter::item<TextDraw>(command(out, worldPlacement())), text_,
                           characterSize_, color_, anchor_);
}

}  // namespace tenacts
