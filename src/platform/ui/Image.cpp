// SPDX-License-Identifier: MIT
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Mathf.h"
#include "platform/ui/Selectable.h"

namespace tenacts {

void Image::draw(const UiFrame& frame, CommandWriter& out) const {
    Vec2 size = frame.screen.size;
    if (picture_ && preserveAspect_) size = Vec2::one() * std::min(size.x, size.y);
    Color shown = color_;
    // The face of a control shows its state (pressed, switched off) without any authored tint.
    if (const Selectable* control = control_.from(gameObject())) {
        shown = control->stateTint(shown);
    }
    const float amount = std::isnan(fillAmount_) ? 0.0f : Mathf::clamp01(fillAmount_);
    CommandWriter::setImage(CommandWriter::item<ImageDraw>(command(out, frame)), picture_, shown, size,
                            fillMethod_, amount);
}

}  // namespace tenacts
