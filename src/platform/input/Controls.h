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
    /// Arrows/WASD, Space or Z to jump, Down to crouch, Esc for the menu; the usual gamepad layout.
    static Controls defaults();

    /// Reads a controls file. A missing file gives the defaults; a broken one gives the defaults and an
    /// error "<file>: <problem>" in `error` (the file is left as it is, for the player to mend).
    static Controls load(const std::filesystem::path& file, std::string& error);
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
    std::map<Action, std::vector<std::string>> keys_;
    std::map<Action, std::vector<std::string>> buttons_;
};

}  // namespace tenacts
