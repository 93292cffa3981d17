// SPDX-License-Identifier: MIT
#pragma once

#include <SDL2/SDL.h>

namespace tenacts::testing {

/// A key going down (or up), as SDL's queue would hand it to the desktop.
inline SDL_Event keyEvent(SDL_Scancode code, bool down = true) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    return e;
}

}  // namespace tenacts::testing
