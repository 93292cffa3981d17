// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Quat.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec3.h"

namespace tenacts {

class CharacterMotor;
class PlatformerCharacter;
class Transform;

/// Gives the character's model a pose for what it is doing: a breath while idle, a lean and a stride
/// while running, a stretch while rising, a tuck while falling, a squat while crouching, a reach while
/// gripping, and a step back from the wall while clinging (so the body never sinks into it). On top,
/// short squashes and stretches answer landings and take-offs. Only looks: the character's collider and
/// motion are never touched. Sits on the character's object, after the kit's components.
class CharacterPoses : public Component {
public:
    /// Authored: the node under the model that is posed (the model itself is turned to face the way the
    /// character goes, so poses live one level below it, in facing-right units).
    Ref<Transform> Pose;
    /// Authored, optional: the feet, swung while running and tucked in the air.
    Ref<Transform> FrontFoot;
    Ref<Transform> BackFoot;
    /// world units, in the pose node's parent: the height of the soles, which squashes keep on the ground
    float FeetHeight = -0.38f;
    /// world units the body keeps from a wall it clings to
    float WallGap = 0.08f;
    /// per second: how fast a pose settles (higher is snappier)
    float Sharpness = 16.0f;

    /// A squash (positive, a landing) or stretch (negative, a take-off) of up to 1 that fades out in a
    /// fraction of a second.
    void squash(float amount);

    void onCreate() override;
    void onLateUpdate() override;

private:
    struct Shape {
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        /// degrees; positive tips the top forward
        float lean = 0.0f;
        /// world units along the facing direction
        float shift = 0.0f;
        /// world units: feet apart (added to each foot's x) and raised
        float stride = 0.0f;
        float feetLift = 0.0f;
    };

    Shape target(const PlatformerCharacter& character, const CharacterMotor& motor, float dt);
    void apply(const Shape& shape);

    Ref<PlatformerCharacter> character_;
    Ref<CharacterMotor> motor_;
    Shape current_;
    Vec3 frontHome_;
    Vec3 backHome_;
    /// radians of the running cycle, and seconds of idle breathing
    float stridePhase_ = 0.0f;
    float breath_ = 0.0f;
    float squash_ = 0.0f;
    /// The lean last turned into the pose node's rotation, and that rotation.
    float appliedLean_ = 0.0f;
    Quat appliedRotation_;
    bool leanApplied_ = false;
};

}  // namespace tenacts
