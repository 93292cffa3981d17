// SPDX-License-Identifier: MIT
#pragma once

namespace tenacts {

class ComponentRegistry;

/// Registers the advertising manager with its authored fields and operations. Called once at start-up,
/// before any scene loads.
void registerAdsComponents(ComponentRegistry& registry);

}  // namespace tenacts
