// SPDX-License-Identifier: MIT
#include "app/GameComponents.h"

#include "abilities/AbilityComponents.h"
#include "ads/AdsComponents.h"
#include "feedback/FeedbackComponents.h"
#include "feedback/OptionsComponents.h"
#include "objects/ObjectComponents.h"
#include "platform/scenes/ComponentRegistry.h"
#include "progress/HubComponents.h"
#include "progress/ProgressComponents.h"

namespace tenacts {

// Hands one registry to seven group functions in turn; the hub group comes from the progress
// folder and the options group from feedback. Nothing is registered here directly, so a new group
// needs its own call here.
void registerGameComponents(ComponentRegistry& registry) {
    registerFeedbackComponents(registry);
    registerProgressComponents(registry);
    registerHubComponents(registry);
    registerOptionsComponents(registry);
    registerAbilityComponents(registry);
    registerObjectComponents(registry);
    registerAdsComponents(registry);
}

}  // namespace tenacts
