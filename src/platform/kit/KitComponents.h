// SPDX-License-Identifier: MIT
#pragma once

namespace tenacts {

class ComponentRegistry;

/// Registers the platformer kit's components (character, motor, input, abilities, health, hazards,
/// checkpoints, level manager, moving platforms, zipline, conveyors, exits, loader, game flow) with
/// their authored fields and bindable operations, and the kit's enums. Called once at start-up, before
/// any scene loads.
void registerKitComponents(ComponentRegistry& registry);

}  // namespace tenacts
