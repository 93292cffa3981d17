// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/input/Action.h"

namespace tenacts {

/// Which keys and gamepad buttons press each action. Keys and buttons are named as the desktop's
/// device layer names them ("Left", "A", "Space"; gamepad "a", "dpleft", ...). Saved in controls.json
/// beside the preferences file, so remapping never touches the player's progress.
class Controls {
public:
    /// Arrows/WASD, Space or Z to jump, Down to crouch, Esc for the menu; Enter or Space to confirm and
    /// Backspace or Esc to go back in menus; the usual gamepad layout (A confirms, B goes back).
    static Controls defaults();

    /// Reads a controls file. A missing file gives the defaults. A file that cannot be read gives the
    /// defaults and one problem; a name that is no key or button keeps that action's default binding
    /// and adds a problem. Problems read "<file>: <place>: <what>"; the file is never changed.
    static Controls load(const std::filesystem::path& file, std::vector<std::string>& problems);

    /// The controls the running front end plays with (the defaults until it sets them), for hints
    /// that name the player's keys.
    static const Controls& current();
    static void setCurrent(Controls controls);

    /// How a hint shows a key: "Space", "Enter", "Esc", arrows as ↑ ↓ ← →.
    static std::string displayName(const std::string& key);
    /// Writes the file (by temporary file and rename). False, with a log line, when it cannot.
    bool save(const std::filesystem::path& file) const;

    const std::vector<std::string>& keys(Action a) const { return keys_.at(a); }
    const std::vector<std::string>& buttons(Action a) const { return buttons_.at(a); }
    void setKeys(Action a, std::vector<std::string> names) { keys_[a] = std::move(names); }
    void setButtons(Action a, std::vector<std::string> names) { buttons_[a] = std::move(names); }

    /// The actions a key or button presses (a key may serve more than one).
    std::vector<Action> actionsForKey(const std::string& key) const;
    std::vector<Action> actionsForButton(const std::string& button) const;

private:
    static Controls& currentSlot();

    std::map<Action, std::vector<std::string>> keys_;
    std::map<Action, std::vector<std::string>> buttons_;
};

}  // namespace tenacts
