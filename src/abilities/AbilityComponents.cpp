// SPDX-License-Identifier: MIT
#include "abilities/AbilityComponents.h"

#include "platform/scenes/ComponentRegistry.h"

namespace tenacts {

// Only what a level author sets is registered: run-time state starts fresh in every scene and copy.
void registerAbilityComponents([[maybe_unused]] ComponentRegistry& registry) {}

}  // namespace tenacts
