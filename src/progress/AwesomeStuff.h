// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Component.h"

namespace tenacts {

/// Marks the feats panel of the trophies screen in authored scenes; it has no data and no behaviour.
class AwesomeStuff : public Component {};

}  // namespace tenacts
