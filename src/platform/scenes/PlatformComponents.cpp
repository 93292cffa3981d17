// SPDX-License-Identifier: MIT
#include "platform/scenes/PlatformComponents.h"

#include "platform/audio/AudioComponents.h"
#include "platform/kit/KitComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/scenes/ComponentRegistry.h"
#include "platform/tween/TweenComponents.h"
#include "platform/ui/UiComponents.h"

namespace tenacts {

void registerPlatformComponents() {
    ComponentRegistry& registry = ComponentRegistry::shared();
    // Each module registers its own components; their calls join here as the modules land.
    registerAudioComponents(registry);
    registerKitComponents(registry);
    registerPhysicsComponents(registry);
    registerRenderComponents(registry);
    registerTweenComponents(registry);
    registerUiComponents(registry);
}

}  // namespace tenacts
