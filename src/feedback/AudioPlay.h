// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace tenacts {

/// Lets authored buttons and animation events play a named sound.
class AudioPlay : public Component {
public:
    std::string AudioName;

    /// Plays `AudioName` through the scene's AudioSystem; nothing when none is registered.
    void Playit();
};

}  // namespace tenacts
