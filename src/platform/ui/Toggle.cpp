// SPDX-License-Identifier: MIT
#include "platform/ui/Toggle.h"

#include <algorithm>

#include "platform/render/PictureLibrary.h"

namespace tenacts {

// Flips and shows an on/off state. Pointer release and Confirm meet in submit(), which checks that
// the control is usable and then calls setIsOn(). That stores the state and updates the graphic
// before it notifies, so handlers find both current.
void Toggle::setIsOn(bool on) {
    // Stops a handler that sets the same state again from notifying endlessly.
    if (on == isOn_) return;
    setIsOnWithoutNotify(on);
    onValueChanged.invoke(AuthoredValue{isOn_});
}

void Toggle::setIsOnWithoutNotify(bool on) {
    UiChanges::set(isOn_, on);
    showGraphic();
}

void Toggle::showGraphic() {
    if (GameObject* g = graphic_.get()) g->setActive(isOn_);
}

void Toggle::pointerUp(bool inside) {
    if (inside) submit();
}

void Toggle::submit() {
    if (isInteractable()) setIsOn(!isOn_);
}

void Toggle::draw(const UiFrame& frame, CommandWriter& out) const {
    // With a graphic linked, only the focus frame is drawn here.
    if (!graphic_) {
        const float side = std::min(frame.screen.size.x, frame.screen.size.y);
        ShapeDraw s;
        s.shape = ShapeKind::RoundedBox;
        s.size = Vec2::one() * side;
        s.cornerRadius = side * 0.2f;
        s.material.color = stateTint(boxColor_);
        CommandWriter::item<ShapeDraw>(command(out, frame)) = s;
        if (isOn_) {
            // The check takes 0.8 of the box: 32 pixels in a box of 40.
            CommandWriter::setImage(CommandWriter::item<ImageDraw>(command(out, frame)),
                                    PictureLibrary::shared().find("check"), stateTint(checkColor_),
                                    Vec2::one() * (side * 0.8f));
        }
    }
    Selectable::draw(frame, out);
}

}  // namespace tenacts
