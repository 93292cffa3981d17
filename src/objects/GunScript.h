// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tenacts {

/// A cannon: while the character is within its trigger (and at most 15 units away) the barrel turns
/// toward it; while the character sits inside, the barrel spins in place. The character's
/// CannonSupport enters it through a trigger tagged "Cannon" on this object or below it.
class GunScript : public Component {
public:
    GunScript();

    /// The barrel that turns and spins.
    Ref<Transform> Canon;
    /// The seat inside the barrel: where the character sits, and along its up axis it is fired. Placed
    /// under the barrel, so that it turns with it.
    Ref<Transform> CannonPos;
    /// True while the character is inside (written by the character's CannonSupport).
    bool Enter = false;
    /// degrees per second: the spin of the occupied barrel
    float RtoationSpeed;

    void onUpdate() override;
    void onTriggerEnter(Collider2D& other) override;
    void onTriggerStay(Collider2D& other) override;
    void onTriggerExit(Collider2D& other) override;

private:
    void follow(Collider2D& other);

    /// The character being followed, or none.
    Ref<Transform> Target;
    /// world units: the last measured distance from the cannon to Target
    float Dist = 0.0f;
};

}  // namespace tenacts
