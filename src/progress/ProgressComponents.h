// SPDX-License-Identifier: MIT
#pragma once

namespace tenacts {

class ComponentRegistry;

/// Registers GamePlayUI, LevelValues, SaveLastAct, SaveManager, LevelsTracker, StarScript and
/// ChallangeScript with their authored fields and bindable operations. Called once at start-up, before
/// any scene loads.
void registerProgressComponents(ComponentRegistry& registry);

}  // namespace tenacts
