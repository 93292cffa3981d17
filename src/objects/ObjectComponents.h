// SPDX-License-Identifier: MIT
#pragma once

namespace tenacts {

class ComponentRegistry;

/// Registers the level objects (trampolines, breakables, keys and doors) with their authored fields and operations.
/// Called once at start-up, before any scene loads.
void registerObjectComponents(ComponentRegistry& registry);

}  // namespace tenacts
