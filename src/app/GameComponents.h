// SPDX-License-Identifier: MIT
#pragma once

namespace tenacts {

class ComponentRegistry;

/// Registers the game's own components (progress, feedback, abilities, objects, ads) with the registry.
void registerGameComponents(ComponentRegistry& registry);

}  // namespace tenacts
