// SPDX-License-Identifier: MIT
#include "app/GameComponents.h"

#include "platform/scenes/ComponentRegistry.h"

namespace tenacts {

void registerGameComponents(ComponentRegistry& /*registry*/) {}

}  // namespace tenacts
