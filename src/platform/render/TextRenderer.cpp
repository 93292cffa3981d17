// SPDX-License-Identifier: MIT
#include "platform/render/TextRenderer.h"

namespace tenacts {

void TextRenderer::emit(std::vector<DrawCommand>& out) const {
    if (text.empty()) return;
    DrawCommand c = command(worldPlacement());
    c.item = TextDraw{text, characterSize, color, anchor, {}, false};
    out.push_back(std::move(c));
}

}  // namespace tenacts
