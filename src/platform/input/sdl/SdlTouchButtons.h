// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/engine/Vec2.h"
#include "platform/input/Action.h"
#include "platform/render/DrawList.h"

namespace tenacts {

/// The on-screen buttons for mouse and touch play: left and right at the bottom left, down and jump at
/// the bottom right (the menu is the HUD's own pause button). Plain logic: it lays them out, follows pointers
/// in viewport pixels (origin top-left) and makes their draw commands. Main thread only.
class SdlTouchButtons {
public:
    /// Viewport pixels.
    struct Button {
        Action action;
        Vec2 center;
        float radius;
    };

    /// The pointer id of the mouse (fingers use their own ids).
    static constexpr std::int64_t kMouse = -1;

    /// Places the buttons for a viewport of `size` pixels; sizes follow its height.
    void layout(Vec2 size);
    /// The buttons as laid out, in the order left, right, down, jump.
    const std::vector<Button>& buttons() const { return buttons_; }

    /// Only shown buttons take pointers and are drawn; hiding them lets go of every one.
    void setShown(bool shown);
    /// Whether they are shown now.
    bool shown() const { return shown_; }

    /// A pointer went down at a viewport pixel: the shown button it landed on, which it holds until it is
    /// lifted; none when it missed them.
    std::optional<Action> pointerDown(std::int64_t pointer, Vec2 pixel);
    /// A pointer that holds a button moved: it now holds the button under it, or none, so a thumb can
    /// slide from left to right. Returns the button it newly holds, if it changed to one.
    std::optional<Action> pointerMove(std::int64_t pointer, Vec2 pixel);
    /// A pointer was lifted; true when it had gone down on a button.
    bool pointerUp(std::int64_t pointer);
    /// Whether this pointer went down on a button and is still down.
    bool owns(std::int64_t pointer) const { return pointers_.contains(pointer); }

    /// Whether any pointer holds the button of this action.
    bool held(Action action) const;
    /// Lets go of every button (focus lost, buttons hidden).
    void releaseAll() { pointers_.clear(); }

    /// Appends the shown buttons as screen commands (held ones brighter).
    void draw(std::vector<DrawCommand>& out) const;

private:
    std::optional<Action> at(Vec2 pixel) const;

    std::vector<Button> buttons_;
    /// Pointers that went down on a button, and the button each holds now.
    std::map<std::int64_t, std::optional<Action>> pointers_;
    bool shown_ = false;
};

}  // namespace tenacts
