// SPDX-License-Identifier: MIT
#include "platform/ui/Button.h"

namespace tenacts {

// Pointer release and Confirm both end here, so one isInteractable() check covers them.
void Button::click() {
    if (!isInteractable()) return;
    onClick.invoke();
}

void Button::pointerUp(bool inside) {
    if (inside) click();
}

}  // namespace tenacts
