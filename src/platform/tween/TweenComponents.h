// SPDX-License-Identifier: MIT
#pragma once

namespace tenacts {

class ComponentRegistry;

/// Registers TweenAnimation, its track record and the enums of its tracks. Called once at start-up, before
/// any scene loads.
void registerTweenComponents(ComponentRegistry& registry);

}  // namespace tenacts
