// SPDX-License-Identifier: MIT
#include "abilities/AbilityComponents.h"

#include "abilities/HightJump_PressedAssist.h"
#include "abilities/ZiplLineAssistScript.h"
#include "platform/scenes/ComponentRegistry.h"

namespace tenacts {

// Only what a level author sets is registered: run-time state starts fresh in every scene and copy.
void registerAbilityComponents(ComponentRegistry& registry) {
    registry.add<HightJump_PressedAssist>("HightJump_PressedAssist")
        .requiredField("MaxYFall", &HightJump_PressedAssist::MaxYFall)
        .field("mask", &HightJump_PressedAssist::mask)
        .operation("ResetHight", &HightJump_PressedAssist::ResetHight);
    registry.add<ZiplLineAssistScript>("ZiplLineAssistScript")
        .field("ZiplineSpeed", &ZiplLineAssistScript::ZiplineSpeed)
        .field("detacheDistance", &ZiplLineAssistScript::detacheDistance);
}

}  // namespace tenacts
