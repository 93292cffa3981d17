// SPDX-License-Identifier: MIT
#include "objects/KeyScript.h"

namespace tenacts {

void KeyScript::TakeKey() {
    // The flag changes before and apart from the visual, so a key whose KeyVisual is gone still
    // counts as taken.
    KeyTaken = true;
    if (GameObject* visual = KeyVisual.get()) visual->setActive(false);
}

void KeyScript::KeyReset() {
    KeyTaken = false;
    if (GameObject* visual = KeyVisual.get()) visual->setActive(true);
}

}  // namespace tenacts
