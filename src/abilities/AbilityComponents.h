// SPDX-License-Identifier: MIT
#pragma once

namespace tenacts {

class ComponentRegistry;

/// Registers the abilities the game adds to the kit's character, with their authored fields and
/// operations. Called once at start-up, before any scene loads.
void registerAbilityComponents(ComponentRegistry& registry);

}  // namespace tenacts
