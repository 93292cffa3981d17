// SPDX-License-Identifier: MIT
#include "platform/kit/AbilityBase.h"

#include "platform/kit/CharacterMotor.h"
#include "platform/kit/PlatformerCharacter.h"
#include "platform/kit/PlayerInput.h"

namespace tenacts {

PlatformerCharacter* AbilityBase::character() const {
    if (!character_) character_ = gameObject().getComponentInParent<PlatformerCharacter>(true);
    return character_.get();
}

CharacterMotor* AbilityBase::motor() const {
    if (!motor_) motor_ = gameObject().getComponentInParent<CharacterMotor>(true);
    return motor_.get();
}

PlayerInput* AbilityBase::input() const {
    if (!input_) {
        // Before the character's first frame the link is not handed over yet; game abilities may read
        // it earlier in the frame than the character runs.
        if (const PlatformerCharacter* c = character()) input_ = c->linkedInput();
        if (!input_) input_ = gameObject().getComponentInParent<PlayerInput>(true);
    }
    return input_.get();
}

void AbilityBase::setInputLink(PlayerInput* input) {
    // Handed over every frame, nearly always the same: spare the link its release and take.
    if (input_.get() == input) return;
    input_ = input;
}

void AbilityBase::onStart() {
    character();
    motor();
    input();
}

bool AbilityBase::authorized() const {
    if (!abilityPermitted || !isActiveAndEnabled()) return false;
    const PlatformerCharacter* c = character();
    return c && !c->isDead();
}

}  // namespace tenacts
