// SPDX-License-Identifier: MIT
#include "feedback/CharacterPoses.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/PlatformerCharacter.h"

namespace tenacts {

namespace {

/// How much a full squash widens and flattens the body.
constexpr float kSquashWidth = 0.28f;
constexpr float kSquashHeight = 0.3f;
/// per second: how fast a squash fades
constexpr float kSquashFade = 9.0f;
/// radians of stride per world unit run
constexpr float kStridePerUnit = 2.6f;
/// breaths per second while idle
constexpr float kBreathRate = 0.8f;

bool sameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

float approach(float from, float to, float share) {
    return from + (to - from) * share;
}

}  // namespace

void CharacterPoses::squash(float amount) {
    squash_ = std::clamp(amount, -1.0f, 1.0f);
}

void CharacterPoses::onCreate() {
    character_ = gameObject().getComponent<PlatformerCharacter>();
    motor_ = gameObject().getComponent<CharacterMotor>();
    if (Transform* f = FrontFoot.get()) frontHome_ = f->localPosition();
    if (Transform* b = BackFoot.get()) backHome_ = b->localPosition();
}

void CharacterPoses::onLateUpdate() {
    const PlatformerCharacter* character = character_.get();
    const CharacterMotor* motor = motor_.get();
    const float dt = Time::deltaTime();
    if (!character || !motor || !Pose || dt <= 0.0f) return;
    const Shape goal = target(*character, *motor, dt);
    const float share = 1.0f - std::exp(-Sharpness * dt);
    current_.scaleX = approach(current_.scaleX, goal.scaleX, share);
    current_.scaleY = approach(current_.scaleY, goal.scaleY, share);
    current_.lean = approach(current_.lean, goal.lean, share);
    current_.shift = approach(current_.shift, goal.shift, share);
    current_.feetLift = approach(current_.feetLift, goal.feetLift, share);
    current_.stride = goal.stride;  // the stride is already a smooth cycle
    squash_ *= std::exp(-kSquashFade * dt);
    Shape shown = current_;
    shown.scaleX *= 1.0f + kSquashWidth * squash_;
    shown.scaleY *= 1.0f - kSquashHeight * squash_;
    apply(shown);
}

CharacterPoses::Shape CharacterPoses::target(const PlatformerCharacter& character,
                                             const CharacterMotor& motor, float dt) {
    const Vec2 v = motor.speed();
    const CharacterMotorState& contact = motor.collisionState();
    Shape s;
    switch (character.movementState()) {
        case MovementState::Idle:
            breath_ += dt;
            s.scaleY = 1.0f + 0.02f * std::sin(2.0f * std::numbers::pi_v<float> * kBreathRate * breath_);
            stridePhase_ = 0.0f;
            break;
        case MovementState::Walking: {
            stridePhase_ += std::abs(v.x) * dt * kStridePerUnit;
            const float pace = std::min(1.0f, std::abs(v.x) / 8.0f);
            s.lean = 9.0f * pace;
            s.stride = 0.09f * pace * std::sin(stridePhase_);
            s.feetLift = 0.03f * pace * std::abs(std::cos(stridePhase_));
            s.scaleY = 1.0f + 0.025f * pace * std::abs(std::sin(stridePhase_));
            break;
        }
        case MovementState::Crouching:
            s.scaleX = 1.12f;
            s.scaleY = 0.72f;
            break;
        case MovementState::Jumping:
            s.scaleX = 0.92f;
            s.scaleY = 1.08f;
            s.feetLift = 0.07f;
            s.lean = 4.0f;
            break;
        case MovementState::Falling:
            s.scaleX = 0.96f;
            s.scaleY = 1.04f;
            s.lean = -5.0f;
            s.stride = 0.05f;
            break;
        case MovementState::WallClinging: {
            // Away from the wall, whichever way the character faces.
            const float wallSide = contact.isCollidingLeft ? -1.0f : contact.isCollidingRight ? 1.0f : 0.0f;
            const float facing = character.isFacingRight() ? 1.0f : -1.0f;
            s.shift = -wallSide * facing * WallGap;
            s.scaleX = 0.94f;
            s.scaleY = 1.03f;
            s.feetLift = 0.05f;
            break;
        }
        case MovementState::Gripping:
            s.scaleX = 0.92f;
            s.scaleY = 1.08f;
            s.feetLift = -0.04f;
            break;
    }
    return s;
}

void CharacterPoses::apply(const Shape& shape) {
    // The model's turn mirrors the pose node, so facing left needs nothing here.
    Transform& pose = *Pose;
    pose.setLocalScale({shape.scaleX, shape.scaleY, 1.0f});
    // The lean holds still most of the time (idle, rising, falling): its turn is worked out only when it
    // moved, or when something else turned the pose node.
    const Quat rotation = pose.localRotation();
    if (!leanApplied_ || !sameBits(shape.lean, appliedLean_) || !sameBits(rotation.x, appliedRotation_.x) ||
        !sameBits(rotation.y, appliedRotation_.y) || !sameBits(rotation.z, appliedRotation_.z) ||
        !sameBits(rotation.w, appliedRotation_.w)) {
        pose.setLocalEulerAngles({0.0f, 0.0f, -shape.lean});
        appliedLean_ = shape.lean;
        appliedRotation_ = pose.localRotation();
        leanApplied_ = true;
    }
    // Squashed about the soles, so a squat or a landing keeps the feet on the ground.
    pose.setLocalPosition({shape.shift, FeetHeight * (1.0f - shape.scaleY), pose.localPosition().z});
    if (Transform* f = FrontFoot.get())
        f->setLocalPosition(frontHome_ + Vec3{shape.stride, std::max(0.0f, shape.feetLift), 0.0f});
    if (Transform* b = BackFoot.get())
        b->setLocalPosition(backHome_ + Vec3{-shape.stride, shape.feetLift, 0.0f});
}

}  // namespace tenacts
