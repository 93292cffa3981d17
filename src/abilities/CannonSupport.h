// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/kit/AbilityBase.h"

namespace tenacts {

class CharacterMotor;
class GunScript;
class HorizontalMovementAbility;
class PlatformerCharacter;
class SwimmingScript;

/// On the character: riding cannons. Touching a cannon's mouth (a trigger tagged "Cannon" under a
/// GunScript) takes the character over: it sits hidden in the barrel, and after 0.5 s up or a fresh
/// jump press fires it along the seat's up axis. Walking stays off in the flight until the character
/// lands, swims or 0.6 s pass; no cannon takes it in for 0.3 s after a shot. An "Arrival" trigger swaps
/// the character's visuals for the portal.
class CannonSupport : public AbilityBase {
public:
    CannonSupport();

    /// The character's normal look.
    Ref<GameObject> MainPlayer;
    /// The look inside a cannon.
    Ref<GameObject> GunPlayer;
    /// units per second: the launch speed
    float CannonForce;
    /// Shown in place of the character at an arrival point.
    Ref<GameObject> PlayerPortale;
    /// The cannon entered last; kept after the shot.
    Ref<GunScript> Gun;

    void EnterCannon(Collider2D& mouth);
    void ExitCannon();
    void Shoot();

    /// A respawn hands the character back as its own: out of the barrel, walking on, no lock left.
    void resetAbility() override;

    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(Collider2D& other) override;

private:
    Routine CoolDown();
    Routine InCannonCoolDown();
    Routine ResetHorizontals();

    Ref<CharacterMotor> _Controller;
    Ref<PlatformerCharacter> _Character;
    Ref<HorizontalMovementAbility> horizontalMove;
    /// Read for isSwimming: swimming ends the flight.
    Ref<SwimmingScript> swimming;
    /// The character sits inside a cannon.
    bool inCannon = false;
    /// No cannon may be entered (0.3 s after a shot).
    bool CantEnter = false;
    /// The shot is allowed (0.5 s after entering).
    bool CanControl = false;
};

}  // namespace tenacts
