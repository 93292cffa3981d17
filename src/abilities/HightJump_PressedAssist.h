// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Ref.h"
#include "platform/kit/AbilityBase.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Animator.h"

namespace tenacts {

class CharacterHealth;
class CharacterMotor;
class PlatformerCharacter;
class WallClingAbility;

/// Two more ways for the character to get hurt. A landing more than MaxYFall below the highest point
/// of the fall (renewed while clinging to a wall or hanging from a grip) deals 10 points; a safe one
/// plays "land", and trampolines are never judged. Standing on the ground with something pressing on
/// the head for 0.4 s deals 10 points too, and the first crush ever earns the "Pressed" trophy.
class HightJump_PressedAssist : public AbilityBase {
public:
    /// Linked from this object on the first frame.
    Ref<PlatformerCharacter> character;
    Ref<CharacterMotor> Controller;
    Ref<CharacterHealth> health;
    Ref<WallClingAbility> Clining;
    Ref<Animator> Anim;
    /// Authored, required: world units a landing may drop below the reference height and survive.
    float MaxYFall = 0.0f;
    /// Authored: the layers the landing ray looks for a trampoline on.
    LayerMask mask;

    /// The reference height becomes the character's current y (after a revival, after a zipline ride).
    void ResetHight();

    void onStart() override;
    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void StartTheJump();
    void EndJump();
    /// Listener of the character-revived event.
    void dead();
    void crushed();
    void damage();
    float characterY() const;

    bool StartJump = false;
    /// world y
    float JumpY = 0.0f;
    /// seconds
    float PressingTime = 0.0f;
    bool isPressed = false;
    bool started_ = false;
    // The two animator booleans read every frame, resolved once.
    Animator::BoolId grounded_;
    Animator::BoolId gripping_;
};

}  // namespace tenacts
