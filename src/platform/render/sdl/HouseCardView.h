// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Vec2.h"
#include "platform/input/Action.h"
#include "platform/render/CommandWriter.h"
#include "platform/render/DrawList.h"
#include "platform/render/Rect.h"
#include "platform/services/AdvertisingService.h"

namespace tenacts {

/// The house advertisement card as the desktop shows it: a panel over the whole window with the
/// headline, the body, a progress bar and one button (close, or skip a rewarded video). Plain logic: it
/// makes screen commands and says what a click or a key asks for; the front end calls the service.
class HouseCardView {
public:
    /// What the player asked for.
    enum class Choice { None, Close, Skip };

    /// Writes the card's screen commands for a viewport of `size` pixels. The card is up for seconds
    /// and redrawn every frame, so its texts go into the buffers last frame's commands already have.
    static void draw(const AdCard& card, Vec2 size, CommandWriter& out);
    /// A click at a viewport pixel: the button's choice when it is on the button and the button is live.
    static Choice click(const AdCard& card, Vec2 size, Vec2 pixel);
    /// A key or gamepad action: an interstitial closes on confirm, jump, back or menu once closable; a
    /// rewarded video is left only on back or menu (a stray jump must not forfeit the reward).
    static Choice key(const AdCard& card, Action action);
    /// The button, in viewport pixels (origin top-left).
    static Rect buttonRect(Vec2 size);
    /// The button's label for the card's state ("Close", "Close in 2", "Skip (no reward)").
    static std::string buttonLabel(const AdCard& card);
    /// The same label, written into `text`'s own buffer.
    static void writeButtonLabel(const AdCard& card, std::string& text);
};

}  // namespace tenacts
