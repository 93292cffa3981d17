// SPDX-License-Identifier: MIT
#include "platform/ui/ModalPanel.h"

#include "platform/engine/GameObject.h"

namespace tenacts {

void ModalPanel::Close() {
    if (!onBack.empty()) {
        onBack.invoke();
        return;
    }
    gameObject().setActive(false);
}

}  // namespace tenacts
