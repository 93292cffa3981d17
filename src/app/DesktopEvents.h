// SPDX-License-Identifier: MIT
#pragma once

union SDL_Event;

namespace tenacts {

/// Where a desktop frame takes the events that came since the last one: the window system's queue, or a
/// list made by a test or a benchmark.
class DesktopEvents {
public:
    virtual ~DesktopEvents() = default;
    /// The next waiting event into `event`; false when none is left for this frame.
    virtual bool next(SDL_Event& event) = 0;
};

}  // namespace tenacts
