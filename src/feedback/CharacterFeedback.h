// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/scenes/TemplateRef.h"

namespace tenacts {

class CharacterMotor;
class CharacterPoses;
class GameObject;
class JumpAbility;
class PlatformerCharacter;
class MeshRenderer;

/// Makes the character's moments felt: a take-off plays its sound and stretches the body, a landing
/// squashes it and kicks up dust, a sharp turn at speed leaves a puff, a death bursts the body apart
/// (every look of the character goes clear until the respawn) and the respawn fades them back in. Sounds go
/// through the sound table, so mute and the effect volume apply. A safe landing's sound belongs to the fall
/// check, so none is played here. Only looks and sounds: nothing here changes how the character moves.
class CharacterFeedback : public Component {
public:
    /// Authored: the model that goes clear while the character is dead and fades back in at the respawn.
    Ref<GameObject> Model;
    /// Authored, optional: the character's other looks (swimming, in a cannon...), cleared and faded in
    /// with the model. Only their shapes' opacity changes, so whichever look the abilities show at the
    /// respawn is the one that fades in.
    std::vector<Ref<GameObject>> Looks;
    /// Authored, optional: the poses that take the squashes and stretches.
    Ref<CharacterPoses> Poses;
    /// Authored, optional: effects copied at the character's feet or body, destroyed after EffectLife.
    TemplateRef LandDust;
    TemplateRef TurnDust;
    TemplateRef DeathBurst;
    /// Authored: named sounds of the sound table.
    std::string JumpSound = "jump";
    std::string DeathSound = "death";
    /// units per second of fall below which a landing raises no dust
    float DustSpeed = 6.0f;
    /// units per second of running above which a turn raises a puff
    float TurnSpeed = 5.0f;
    /// seconds the model takes to fade back in after a respawn
    float FadeInTime = 0.25f;
    /// seconds an effect copy lives
    float EffectLife = 1.0f;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onLateUpdate() override;

private:
    void onDied();
    void onRevived();
    void spawn(const TemplateRef& effect, float heightAboveFeet);
    void setModelAlpha(float share);

    Ref<PlatformerCharacter> character_;
    Ref<CharacterMotor> motor_;
    Ref<JumpAbility> jump_;
    /// The looks' shapes with the alpha each was authored with.
    std::vector<std::pair<Ref<MeshRenderer>, float>> shapes_;
    unsigned jumpsSeen_ = 0;
    float lastFallSpeed_ = 0.0f;
    bool facingRight_ = true;
    /// seconds into the fade-in; below 0 when none is running
    float fade_ = -1.0f;
};

}  // namespace tenacts
