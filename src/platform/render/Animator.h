// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace tenacts {

/// Named parameters that describe what a visual is doing ("Grounded", "Gripping", "RotatingGrip"):
/// behaviours write them, others read them. Each kind (bool, integer, float, trigger) keeps its own
/// names; a name never set reads false or 0. Parameters persist while the component lives.
class Animator : public Component {
public:
    /// Sets a boolean; creates it on first use.
    void setBool(std::string_view name, bool value) { set(bools_, name, value); }
    /// The boolean last set under `name`, or false.
    bool getBool(std::string_view name) const { return get(bools_, name, false); }
    /// Where the boolean `name` is kept (created false on first use), for a reader that checks it every
    /// frame without looking the name up each time. Valid for as long as the animator exists.
    const bool* boolSlot(std::string_view name) {
        auto it = bools_.find(name);
        if (it == bools_.end()) it = bools_.emplace(std::string(name), false).first;
        return &it->second;
    }
    /// Integers and floats work alike: set creates, get reads 0 for a name never set.
    void setInteger(std::string_view name, int value) { set(ints_, name, value); }
    int getInteger(std::string_view name) const { return get(ints_, name, 0); }
    void setFloat(std::string_view name, float value) { set(floats_, name, value); }
    float getFloat(std::string_view name) const { return get(floats_, name, 0.0f); }

    /// A one-shot signal: stays set until consumed or reset.
    void setTrigger(std::string_view name) { set(triggers_, name, true); }
    /// Clears a trigger without firing it; getTrigger reads it without clearing it.
    void resetTrigger(std::string_view name) { set(triggers_, name, false); }
    bool getTrigger(std::string_view name) const { return get(triggers_, name, false); }
    /// True once per setTrigger: reads the trigger and clears it.
    bool consumeTrigger(std::string_view name);

    /// Whether a parameter of any kind has been set under `name`.
    bool hasParameter(std::string_view name) const;

private:
    template <class V>
    static void set(std::map<std::string, V, std::less<>>& map, std::string_view name, V value) {
        if (auto it = map.find(name); it != map.end()) {
            it->second = value;
        } else {
            map.emplace(std::string(name), value);
        }
    }
    template <class V>
    static V get(const std::map<std::string, V, std::less<>>& map, std::string_view name, V fallback) {
        const auto it = map.find(name);
        return it == map.end() ? fallback : it->second;
    }

    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, bool, std::less<>> triggers_;
};

}  // namespace tenacts
