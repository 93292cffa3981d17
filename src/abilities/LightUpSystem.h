// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tenacts {

/// The darkness of a level, on the player's character: touching a "Light" trigger hides every registered
/// light door and shows the darkness overlay around the character; a "CheckPoint" or a revival turns the
/// lights back on.
class LightUpSystem : public Component {
public:
    /// The scene's darkness manager; the last one created.
    static inline Ref<LightUpSystem> init;

    /// The light doors, in the order they registered (an object may be listed twice).
    std::vector<Ref<GameObject>> Doors;
    /// The darkness overlay, shown only while the lights are out and moved to the character every frame.
    Ref<GameObject> DarknessUI;

    /// Adds a door to the list (for LightDoorScript); it is hidden at the next HidDoors.
    void AddDoor(GameObject& Go);
    /// Lights out: hides every door and shows the overlay.
    void HidDoors();
    /// Lights on: shows every door and hides the overlay. Also runs on every revival.
    void ResetDoors();
    bool isDark() const { return isTurneOff; }

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(Collider2D& other) override;
    void onDisable() override;
    void onDestroy() override;

private:
    bool isTurneOff = false;
    bool started_ = false;
};

}  // namespace tenacts
