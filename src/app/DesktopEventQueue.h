// SPDX-License-Identifier: MIT
#pragma once

#include "app/DesktopEvents.h"

namespace tenacts {

/// The window system's events, as SDL queues them (SDL's event subsystem must be started).
class DesktopEventQueue final : public DesktopEvents {
public:
    bool next(SDL_Event& event) override;
};

}  // namespace tenacts
