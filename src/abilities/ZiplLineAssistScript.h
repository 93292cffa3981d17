// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec2.h"

namespace tenacts {

class AudioSource;
class GripAbility;
class HightJump_PressedAssist;
class ZiplineRig;

/// Drives the zipline rig on its object. While the character is in this object's trigger and not
/// hanging, the grip point waits on the line right above it, so it can be caught anywhere; once the
/// character hangs from it, it slides down toward the lower pole, faster and faster, with the sliding
/// sound of this object's audio source, and throws the character off shortly before that pole.
class ZiplLineAssistScript : public Component {
public:
    /// Authored: units per second, the base slide speed.
    float ZiplineSpeed = 5.0f;
    /// Authored: world units; a rider closer than this (horizontally) to the lower pole is thrown off.
    float detacheDistance = 1.0f;
    /// The rider's fall-height check, taken at the throw-off (null when the rider has none).
    Ref<HightJump_PressedAssist> highFall;

    void onStart() override;
    void onUpdate() override;
    void onTriggerStay(Collider2D& other) override;
    void onTriggerExit(Collider2D& other) override;

private:
    /// The point of the line through the poles at `x`, clamped between the poles' first-frame x.
    Vec2 CorrectPoint(float x) const;
    void follow();
    void ride(float dt);
    void throwOff();

    Ref<Transform> Grip;
    Ref<Transform> Point1;
    Ref<Transform> Point2;
    bool isNear = false;
    Ref<Transform> Player;
    Ref<ZiplineRig> zipline;
    Ref<GripAbility> GripScript;
    float MaxX = 0.0f;
    float MinX = 0.0f;
    float XposOfLowerPoint = 0.0f;
    float XposOfHigherPoint = 0.0f;
    Ref<AudioSource> Audio;
    float GripXpos = 0.0f;
    bool StartSliding = false;
    /// world units added to each frame's step; grows by 0.1 per second of riding
    float SlidingAcceleration = 0.0f;
    /// from the lower pole to the higher one
    Vec2 SlidingDirection;
    /// 1 when the ride goes right, −1 when it goes left
    int Direction = -1;
};

}  // namespace tenacts
