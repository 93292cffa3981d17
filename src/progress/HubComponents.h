// SPDX-License-Identifier: MIT
#pragma once

namespace tenacts {

class ComponentRegistry;

/// Registers the hub map's portals and start point, the trophies and level-list screens, the main menu,
/// the menu holder and the rating prompt, with their authored fields and bindable operations. Called
/// once at start-up, before any scene loads.
void registerHubComponents(ComponentRegistry& registry);

}  // namespace tenacts
