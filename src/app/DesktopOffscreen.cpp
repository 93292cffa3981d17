// SPDX-License-Identifier: MIT
#include "app/DesktopOffscreen.h"

#include <SDL2/SDL.h>

namespace tenacts {

// Makes the surface first, since the renderer draws into it and stays null without it, and tears
// the two down in reverse order.
DesktopOffscreen::DesktopOffscreen(int width, int height)
    : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
      renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr) {}

DesktopOffscreen::~DesktopOffscreen() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace tenacts
