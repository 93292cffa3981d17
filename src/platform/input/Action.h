// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tenacts {

/// The game's buttons, whatever device presses them (keys, gamepad, touch, an input script).
enum class Action { Left, Right, Up, Down, Jump, Menu, Confirm, Back };

inline constexpr std::array<Action, 8> kAllActions = {Action::Left,    Action::Right, Action::Up,
                                                      Action::Down,    Action::Jump,  Action::Menu,
                                                      Action::Confirm, Action::Back};

/// The name used in input scripts and controls files ("left", "jump", ...).
constexpr std::string_view actionName(Action a) {
    switch (a) {
        case Action::Left:
            return "left";
        case Action::Right:
            return "right";
        case Action::Up:
            return "up";
        case Action::Down:
            return "down";
        case Action::Jump:
            return "jump";
        case Action::Menu:
            return "menu";
        case Action::Confirm:
            return "confirm";
        case Action::Back:
            return "back";
    }
    return "";
}

constexpr std::optional<Action> actionFromName(std::string_view name) {
    for (Action a : kAllActions) {
        if (actionName(a) == name) return a;
    }
    return std::nullopt;
}

}  // namespace tenacts
