// SPDX-License-Identifier: MIT
#include "app/GameComponents.h"

#include "feedback/FeedbackComponents.h"
#include "platform/scenes/ComponentRegistry.h"
#include "progress/ProgressComponents.h"

namespace tenacts {

void registerGameComponents(ComponentRegistry& registry) {
    registerFeedbackComponents(registry);
    registerProgressComponents(registry);
}

}  // namespace tenacts
