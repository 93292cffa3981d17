// SPDX-License-Identifier: MIT
#include "app/DesktopEventQueue.h"

#include <SDL2/SDL.h>

namespace tenacts {

bool DesktopEventQueue::next(SDL_Event& event) {
    return SDL_PollEvent(&event) != 0;
}

}  // namespace tenacts
