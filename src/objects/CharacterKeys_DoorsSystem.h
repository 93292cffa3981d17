// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tenacts {

class KeyScript;

/// On the player's character: carries at most one key, shows it, times red keys, spends the key on the
/// first door touched, and drops a carried key when the character is revived.
class CharacterKeys_DoorsSystem : public Component {
public:
    /// True while the character carries a key.
    bool HasKey = false;
    /// The key shown on the character while one is carried (parent of the two coloured variants).
    Ref<GameObject> KeyVisual;
    /// Seconds a red key lasts from the moment it is collected.
    float RedKeyTime = 10.0f;
    Ref<GameObject> YellowKey;
    Ref<GameObject> RedKey;

    void onCreate() override;
    void onEnable() override;
    void onUpdate() override;
    void onTriggerEnter(Collider2D& other) override;
    void onDisable() override;
    void onDestroy() override;

private:
    void CollectKey(Transform& Key);
    void UseKey(Transform& Door);
    void LoseKey(bool ForceLose);
    /// Listener of the character-revived event.
    void revived();

    void showKeyVisual(bool shown);

    /// The key collected last and not yet spent on a door; cleared only when a key is spent.
    Ref<KeyScript> LastKeyScript;
    /// The key collected last is red; kept after the key is lost or spent.
    bool isRedKey = false;
    /// Seconds left of a carried red key.
    float Timer = 0.0f;
};

}  // namespace tenacts
