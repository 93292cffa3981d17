// SPDX-License-Identifier: MIT
#include "platform/input/Controls.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/Log.h"
#include "platform/input/KeyNames.h"

namespace tenacts {

// Holds the lists of key and gamepad button names that press each action, and moves them between
// built-in defaults, a JSON file and one copy shared by the running program. Loading starts from a
// full set of defaults and replaces an action's list only with one whose names are all known, so a
// loaded map has an entry for every action. The list getters and save depend on that, because they
// use at(), which throws on a missing entry. A mistake in the file's structure drops the whole
// file, while an unknown name costs only its own action.
Controls Controls::defaults() {
    Controls c;
    // A name may appear under several actions: "Space" serves both Jump and Confirm, and "Escape"
    // both Menu and Back.
    c.keys_ = {
        {Action::Left, {"Left", "A"}},
        {Action::Right, {"Right", "D"}},
        {Action::Up, {"Up", "W"}},
        {Action::Down, {"Down", "S"}},
        {Action::Jump, {"Space", "Z"}},
        {Action::Menu, {"Escape"}},
        {Action::Confirm, {"Return", "Keypad Enter", "Space"}},
        // Esc goes back in menus too; the in-level menu opens with it only when no panel takes it first.
        {Action::Back, {"Backspace", "Escape"}},
    };
    c.buttons_ = {
        {Action::Left, {"dpleft"}}, {Action::Right, {"dpright"}}, {Action::Up, {"dpup"}},
        {Action::Down, {"dpdown"}}, {Action::Jump, {"a"}},        {Action::Menu, {"start"}},
        {Action::Confirm, {"a"}},   {Action::Back, {"b"}},
    };
    return c;
}

namespace {

// An empty list reads as "nothing", so a message that ends with it still makes sense; {"Left",
// "A"} gives "Left, A".
std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "nothing" : out;
}

}  // namespace

Controls Controls::load(const std::filesystem::path& file, std::vector<std::string>& problems) {
    const std::string where = file.string() + ": ";
    std::error_code ec;
    // A failed lookup also returns false but sets ec, so only a file known to be absent counts as
    // missing.
    if (!std::filesystem::exists(file, ec) && !ec) return defaults();  // no file yet: the defaults
    std::ifstream in(file, std::ios::binary);
    // Some systems open a folder as a stream and fail only on reading, hence the extra test. It
    // runs last because it overwrites ec, which may hold the reason from the lookup above.
    if (ec || !in || std::filesystem::is_directory(file, ec)) {
        problems.push_back(where + "cannot be read" + (ec ? " (" + ec.message() + ")" : std::string()));
        return defaults();
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        problems.push_back(where + "not valid JSON (" + e.what() + ")");
        return defaults();
    } catch (const std::exception& e) {
        // A number too large for a double (1e400) is not a parse error to the reader, but is as broken.
        problems.push_back(where + "cannot be read (" + e.what() + ")");
        return defaults();
    }
    if (!doc.is_object()) {
        problems.push_back(where + "expected an object of \"keys\" and \"buttons\"");
        return defaults();
    }
    // fallback stays untouched to supply the names quoted in messages; c takes the changes.
    const Controls fallback = defaults();
    Controls c = defaults();
    for (const char* section : {"keys", "buttons"}) {
        // A section left out keeps all its defaults.
        if (!doc.contains(section)) continue;
        const auto& table = doc[section];
        const bool keys = std::string(section) == "keys";
        if (!table.is_object()) {
            problems.push_back(where + "\"" + section + "\" must be an object of action names");
            return defaults();
        }
        for (const auto& [name, list] : table.items()) {
            const auto action = actionFromName(name);
            if (!action) {
                problems.push_back(where + section + ": unknown action \"" + name + "\"");
                // Returns fresh defaults rather than c, so good bindings read before the mistake
                // are dropped too.
                return defaults();
            }
            const std::string place = where + section + "." + name + ": ";
            if (!list.is_array()) {
                problems.push_back(place + "expected a list of names");
                return defaults();
            }
            // An empty list is accepted and leaves the action with no binding in this section.
            std::vector<std::string> names;
            bool unknown = false;
            for (const auto& n : list) {
                if (!n.is_string()) {
                    problems.push_back(place + "expected a list of names");
                    return defaults();
                }
                const std::string value = n.get<std::string>();
                if (keys ? !KeyNames::isKey(value) : !KeyNames::isButton(value)) {
                    problems.push_back(place + "unknown " + (keys ? "key" : "button") + " \"" + value + "\"");
                    // Carries on, so each unknown name in the list gets its own problem.
                    unknown = true;
                }
                names.push_back(value);
            }
            const auto& defaultNames = keys ? fallback.keys(*action) : fallback.buttons(*action);
            // The last problem belongs to this same list, so the note about the default appears
            // once however many names were unknown.
            if (unknown) {
                // A typo must not leave the action without a key: the player could be stuck in a menu.
                problems.back() += " (keeping the default: " + joined(defaultNames) + ")";
                continue;
            }
            (keys ? c.keys_ : c.buttons_)[*action] = std::move(names);
        }
    }
    return c;
}

const Controls& Controls::current() {
    return currentSlot();
}

// Replaces the shared value in place: a reference from current() sees the new controls, but a list
// reference taken from it must not be kept across this call.
void Controls::setCurrent(Controls controls) {
    currentSlot() = std::move(controls);
}

// Built on first use, so callers need no set-up order.
Controls& Controls::currentSlot() {
    static Controls playing = defaults();
    return playing;
}

std::string Controls::displayName(const std::string& key) {
    static const std::map<std::string, std::string> shown = {
        {"Left", "\u2190"},  {"Right", "\u2192"}, {"Up", "\u2191"},          {"Down", "\u2193"},
        {"Return", "Enter"}, {"Escape", "Esc"},   {"Keypad Enter", "Enter"},
    };
    const auto it = shown.find(key);
    return it == shown.end() ? key : it->second;
}

bool Controls::save(const std::filesystem::path& file) const {
    nlohmann::json doc;
    for (Action a : kAllActions) {
        doc["keys"][std::string(actionName(a))] = keys(a);
        doc["buttons"][std::string(actionName(a))] = buttons(a);
    }
    // The suffix goes on the full name, which keeps the temporary file in the same folder for the
    // rename.
    const auto temp = std::filesystem::path(file.string() + ".tmp");
    {
        // The inner block ends the stream's life, so it is flushed and closed before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << doc.dump(2) << "\n";
        if (!out) {
            Log::write("CONTROLS cannot write '" + temp.string() + "'");
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        Log::write("CONTROLS cannot replace '" + file.string() + "': " + ec.message());
        return false;
    }
    return true;
}

// Results follow the order of the Action enum: with the defaults, "Space" gives Jump, then
// Confirm. An unbound key gives an empty list.
std::vector<Action> Controls::actionsForKey(const std::string& key) const {
    std::vector<Action> out;
    for (const auto& [action, names] : keys_) {
        for (const auto& n : names) {
            if (n == key) out.push_back(action);
        }
    }
    return out;
}

std::vector<Action> Controls::actionsForButton(const std::string& button) const {
    std::vector<Action> out;
    for (const auto& [action, names] : buttons_) {
        for (const auto& n : names) {
            if (n == button) out.push_back(action);
        }
    }
    return out;
}

}  // namespace tenacts
