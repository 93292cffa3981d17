// SPDX-License-Identifier: MIT
#include "platform/input/Controls.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace tenacts {

Controls Controls::defaults() {
    Controls c;
    c.keys_ = {
        {Action::Left, {"Left", "A"}},     {Action::Right, {"Right", "D"}},   {Action::Up, {"Up", "W"}},
        {Action::Down, {"Down", "S"}},     {Action::Jump, {"Space", "Z"}},    {Action::Menu, {"Escape"}},
        {Action::Confirm, {"Return"}}, {Action::Back, {"Backspace"}},
    };
    c.buttons_ = {
        {Action::Left, {"dpleft"}},  {Action::Right, {"dpright"}}, {Action::Up, {"dpup"}},
        {Action::Down, {"dpdown"}},  {Action::Jump, {"a"}},        {Action::Menu, {"start"}},
        {Action::Confirm, {"a"}},    {Action::Back, {"b"}},
    };
    return c;
}

Controls Controls::load(const std::filesystem::path& file, std::string& error) {
    Controls c = defaults();
    std::ifstream in(file, std::ios::binary);
    if (!in) return c;  // no file yet: the defaults
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        error = file.string() + ": not valid JSON (" + e.what() + ")";
        return defaults();
    }
    if (!doc.is_object()) {
        error = file.string() + ": expected an object of \"keys\" and \"buttons\"";
        return defaults();
    }
    for (const char* section : {"keys", "buttons"}) {
        if (!doc.contains(section)) continue;
        const auto& table = doc[section];
        if (!table.is_object()) {
            error = file.string() + ": \"" + section + "\" must be an object of action names";
            return defaults();
        }
        for (const auto& [name, list] : table.items()) {
            const auto action = actionFromName(name);
            if (!action) {
                error = file.string() + ": " + section + ": unknown action \"" + name + "\"";
                return defaults();
            }
            std::vector<std::string> names;
            if (!list.is_array()) {
                error = file.string() + ": " + section + "." + name + ": expected a list of names";
                return defaults();
            }
            for (const auto& n : list) {
                if (!n.is_string()) {
                    error = file.string() + ": " + section + "." + name + ": expected a list of names";
                    return defaults();
                }
                names.push_back(n.get<std::string>());
            }
            (std::string(section) == "keys" ? c.keys_ : c.buttons_)[*action] = std::move(names);
        }
    }
    return c;
}

bool Controls::save(const std::filesystem::path& file) const {
    nlohmann::json doc;
    for (Action a : kAllActions) {
        doc["keys"][std::string(actionName(a))] = keys(a);
        doc["buttons"][std::string(actionName(a))] = buttons(a);
    }
    const auto temp = std::filesystem::path(file.string() + ".tmp");
    {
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
