// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tenacts {

class CharacterMotor;
class PlatformerCharacter;
class PlayerInput;

/// The base of a character ability. The PlatformerCharacter on the same object hands it the input
/// every frame and, while the ability is enabled, calls its three process steps around the motor's
/// move (early, process, late). Abilities that do their own work in onUpdate may ignore the steps and
/// use only the input link; their own onStart replaces the base's first-frame set-up, which only links
/// the character and motor (the links are also made on first use).
class AbilityBase : public Component {
public:
    /// Authored: off stops the ability (a permitted switch, apart from the component's enabled switch).
    bool abilityPermitted = true;
    void permitAbility(bool permitted) { abilityPermitted = permitted; }

    /// The input the character handed over (or, before its first frame, the character's own input).
    /// Null when the character has no input.
    PlayerInput* input() const;
    /// Called by the character every frame.
    void setInputLink(PlayerInput* input);

    PlatformerCharacter* character() const;
    CharacterMotor* motor() const;

    /// The process steps, called by the character once per frame while it and this ability are enabled.
    virtual void earlyProcessAbility() {}
    virtual void processAbility() {}
    virtual void lateProcessAbility() {}
    /// Called when the character respawns: back to a fresh state.
    virtual void resetAbility() {}

    void onStart() override;

protected:
    /// Enabled, permitted and the character alive: the ability may act this frame.
    bool authorized() const;

private:
    mutable Ref<PlayerInput> input_;
    mutable Ref<PlatformerCharacter> character_;
    mutable Ref<CharacterMotor> motor_;
};

}  // namespace tenacts
