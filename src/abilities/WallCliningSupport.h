// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/kit/AbilityBase.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit2D.h"

namespace tenacts {

class WallClingAbility;

/// This game's rules on top of the kit's wall cling: clinging twice in a row on the same side locks
/// clinging until the character lands, grips or leaves water, and a "Corner" piece just above the wall
/// holds the character in a hang that any let-go input turns into a jump.
class WallCliningSupport : public AbilityBase {
public:
    /// True while the character hangs at a corner (boxes freeze under a hanging character).
    bool CollideWithStopper = false;
    /// Authored: the layers the corner ray tests.
    LayerMask CorenersMask;
    /// Side of the last counted cling: 1 right, -1 left, 0 none since the last reset.
    int LastCliningDirection = 0;
    /// Clings counted since the last reset.
    int walljumps = 0;
    /// Authored: clings allowed since a reset before a same-side cling locks clinging.
    int MaxOneSideJump = 1;

    /// Clears the counts and permits clinging again.
    void ResetJumps();

    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;
    void onDestroy() override;

private:
    void startClining();
    void WallStacking();
    void CastingWall();
    void CornerAttach();
    void Detach();
    Routine CoolDown();

    Ref<WallClingAbility> CliningScript;
    Ref<CharacterMotor> controller;
    Ref<PlatformerCharacter> character;
    /// The last corner ray; its collider is the corner being held.
    RaycastHit2D _raycast;
    float initSlowFactor = 0.0f;
    /// The slow factor used while hanging at a corner.
    float MinimumFrap = 0.01f;
    bool FacingRight = false;
    bool CantCheck = false;
    bool Destroyed = false;
};

}  // namespace tenacts
