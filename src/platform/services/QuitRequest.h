// SPDX-License-Identifier: MIT
#pragma once

namespace tenacts {

/// The player asked to leave the game (the main menu's Quit). The front end ends its loop after the
/// frame in which it was asked, saving the store on the way out as it does when the window is closed.
class QuitRequest {
public:
    static void ask() { asked_ = true; }
    static bool asked() { return asked_; }
    /// A new run starts unasked (front ends and tests).
    static void clear() { asked_ = false; }

private:
    static inline bool asked_ = false;
};

}  // namespace tenacts
