// SPDX-License-Identifier: MIT
#include "abilities/AbilityComponents.h"

#include "abilities/LightUpSystem.h"
#include "platform/scenes/ComponentRegistry.h"

namespace tenacts {

// Only what a level author sets is registered: run-time state starts fresh in every scene and copy.
void registerAbilityComponents(ComponentRegistry& registry) {
    registry.add<LightUpSystem>("LightUpSystem")
        .field("Doors", &LightUpSystem::Doors)
        .field("DarknessUI", &LightUpSystem::DarknessUI)
        .operation("HidDoors", &LightUpSystem::HidDoors)
        .operation("ResetDoors", &LightUpSystem::ResetDoors);
}

}  // namespace tenacts
