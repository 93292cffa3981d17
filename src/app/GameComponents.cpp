// SPDX-License-Identifier: MIT
#include "app/GameComponents.h"

#include "ads/AdsComponents.h"
#include "feedback/FeedbackComponents.h"
#include "objects/ObjectComponents.h"
#include "platform/scenes/ComponentRegistry.h"
#include "progress/ProgressComponents.h"

namespace tenacts {

void registerGameComponents(ComponentRegistry& registry) {
    registerFeedbackComponents(registry);
    registerProgressComponents(registry);
    registerObjectComponents(registry);
    registerAdsComponents(registry);
}

}  // namespace tenacts
