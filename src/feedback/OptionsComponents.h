// SPDX-License-Identifier: MIT
#pragma once

namespace tenacts {

class ComponentRegistry;

/// Registers the options screen with its authored fields and the operations its controls bind to.
/// Called once at start-up, before any scene loads.
void registerOptionsComponents(ComponentRegistry& registry);

}  // namespace tenacts
