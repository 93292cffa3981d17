// SPDX-License-Identifier: MIT
#pragma once

namespace tenacts {

/// Registers every platform module's components, enums, records and asset kinds with the shared
/// registry. Called once at start-up (and by tests that load scene files), before any scene loads;
/// calling it again re-registers the same descriptions.
void registerPlatformComponents();

}  // namespace tenacts
