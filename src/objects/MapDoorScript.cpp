// SPDX-License-Identifier: MIT
#include "objects/MapDoorScript.h"

#include "platform/services/PreferencesStore.h"

namespace tenacts {

void MapDoorScript::Open() {
    PreferencesStore::shared().setInt("Key" + Hash, 1);
}

void MapDoorScript::onStart() {
    // Only opening is stored: a key picked up on an earlier visit but never spent is back in its place.
    const bool opened = PreferencesStore::shared().getInt("Key" + Hash) >= 1;
    if (GameObject* key = Key.get()) key->setActive(!opened);
    gameObject().setActive(!opened);
}

}  // namespace tenacts
