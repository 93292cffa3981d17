// SPDX-License-Identifier: MIT
#include "platform/render/TextRenderer.h"

namespace tenacts {

void TextRenderer::emit(CommandWriter& out) const {
    if (text.empty()) return;
    CommandWriter::setText(CommandWriter::item<TextDraw>(command(out, worldPlacement())), text, characterSize,
                           color, anchor);
}

}  // namespace tenacts
