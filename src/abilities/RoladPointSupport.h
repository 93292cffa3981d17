// SPDX-License-Identifier: MIT
#pragma once

#include <utility>
#include <vector>

#include "platform/engine/Quat.h"
#include "platform/engine/Ref.h"
#include "platform/kit/AbilityBase.h"

namespace tenacts {

class CharacterMotor;
class GripAbility;
class PlatformerCharacter;

/// On the character: swinging on a rotating grip point. While the character grips inside a trigger
/// tagged "RotatGrip", the trigger's object (the pivot) turns at a rate that depends on its angle and
/// settles near 114.6°; letting go after more than 0.5 s of swinging, with the pivot between 50° and
/// 140°, throws the character sideways once per grip. Also chimes "ding" on a checkpoint's first touch.
class RoladPointSupport : public AbilityBase {
public:
    RoladPointSupport();

    Ref<PlatformerCharacter> _Character;
    /// Receives the release push.
    Ref<CharacterMotor> Control;
    /// Tells whether the character grips.
    Ref<GripAbility> Grip;
    /// The pivot in use: the object of the "RotatGrip" trigger entered last, so that a level may hold
    /// any number of arms.
    Ref<Transform> RotationPivote;
    /// degrees per second: the turn rate before the angle's share
    float RotatingSpeed;
    /// True while the character is inside a "RotatGrip" trigger.
    bool RotatGrip = false;
    /// degrees, 0 up to 360: the pivot's angle on the last gripping frame, before that frame's turn
    float Angle = 0.0f;
    /// Shown while the character swings.
    Ref<GameObject> RotatingDirectionUI;
    /// units per second: size of the release push (the motor clamps it)
    float PushForce;

    void ForceJump();

    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(Collider2D& other) override;
    void onTriggerExit(Collider2D& other) override;

private:
    /// Makes `pivot` the one in use, with the rest rotation it had when the character first met it.
    void usePivot(Transform& pivot);

    /// The rest rotation of the pivot in use.
    Quat PivRot;
    /// seconds spent gripping since the last entry into a "RotatGrip" trigger
    float RotatingTime = 0.0f;
    /// The release of the current grip has been handled.
    bool hasJumpped = false;
    /// Rest rotations of the pivots met so far: a pivot left turned (the character let go outside its
    /// trigger) must still snap back to where it started, not to where it was left.
    std::vector<std::pair<Ref<Transform>, Quat>> rests_;
};

}  // namespace tenacts
