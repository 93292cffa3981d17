// SPDX-License-Identifier: MIT
#pragma once

namespace tenacts {

class ComponentRegistry;

/// Registers AudioSource and the asset kind "clip" (clips named as in the clip manifest, found through
/// AudioClipLibrary::shared()). Called once at start-up, before any scene loads.
void registerAudioComponents(ComponentRegistry& registry);

}  // namespace tenacts
