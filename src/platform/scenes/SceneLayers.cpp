// SPDX-License-Identifier: MIT
#include "platform/scenes/SceneLayers.h"

#include "platform/physics/Layers.h"

namespace tenacts {

// Passes the lookup on, so callers need not include the physics header.
int sceneLayerByName(std::string_view name) {
    return Layers::nameToLayer(name);
}

}  // namespace tenacts
