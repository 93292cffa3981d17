// SPDX-License-Identifier: MIT
#pragma once

struct SDL_Renderer;
struct SDL_Surface;

namespace tenacts {

/// A software renderer drawing into a surface of its own: the desktop's frames without a window or a
/// display (benchmarks, tests). Needs no part of SDL started.
class DesktopOffscreen {
public:
    DesktopOffscreen(int width, int height);
    ~DesktopOffscreen();
    DesktopOffscreen(const DesktopOffscreen&) = delete;
    DesktopOffscreen& operator=(const DesktopOffscreen&) = delete;

    /// Null when it could not be made (SDL_GetError says why).
    SDL_Renderer* renderer() const { return renderer_; }
    /// The pixels drawn, 32-bit ARGB.
    SDL_Surface* surface() const { return surface_; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace tenacts
