// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tenacts {

/// A hub-map door (on the object of its "Door" trigger) that stays gone, with its key, once it was opened
/// in any earlier run. Opening is stored under "Key" followed by Hash.
class MapDoorScript : public Component {
public:
    /// The hub-map key that belongs to this door.
    Ref<GameObject> Key;
    /// The door's identity in the preferences store.
    std::string Hash;

    /// Stores the door as opened; the caller hides the door.
    void Open();

    void onStart() override;
};

}  // namespace tenacts
