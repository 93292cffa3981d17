// SPDX-License-Identifier: MIT
#include "platform/ui/ModalPanel.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace tenacts {

void ModalPanel::Close() {
    if (!onBack.empty()) {
        onBack.invoke();
        return;
    }
    gameObject().setActive(false);
}

void ModalPanel::onEnable() {
    shown_.push_back(this);
    ++shownStamp_;
}

void ModalPanel::hide() {
    // Also on destruction, in case the panel goes without being disabled first: no pointer to it is kept.
    const auto it = std::find(shown_.begin(), shown_.end(), this);
    if (it == shown_.end()) return;
    shown_.erase(it);
    ++shownStamp_;
}

}  // namespace tenacts
