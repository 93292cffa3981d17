// SPDX-License-Identifier: MIT
#pragma once

namespace tenacts {

class ComponentRegistry;

/// Registers the level objects (trampolines, cannons, boxes, shooters, falling hazards, breakables, keys
/// and doors, light doors, signs and surfaces) with their authored fields and operations.
/// Called once at start-up, before any scene loads.
void registerObjectComponents(ComponentRegistry& registry);

}  // namespace tenacts
