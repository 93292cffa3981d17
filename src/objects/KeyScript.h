// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tenacts {

/// A key lying in a level: taken or in place. Its trigger collider carries the tag "Key".
class KeyScript : public Component {
public:
    /// The key's visible body in the level; hidden while the key is taken.
    Ref<GameObject> KeyVisual;
    /// From pick-up until the key is reset; true for good once the key was spent on a door.
    bool KeyTaken = false;
    /// A red key runs out after a while; otherwise the key is yellow.
    bool isRed = false;

    void TakeKey();
    void KeyReset();
};

}  // namespace tenacts
