// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace tenacts {

/// Named parameters that describe what a visual is doing ("Grounded", "Gripping", "RotatingGrip"):
/// behaviours write them, others read them. Each kind (bool, integer, float, trigger) keeps its own
/// names; a name never set reads false or 0. Parameters persist while the component lives.
class Animator : public Component {
public:
    /// A boolean's handle: resolved once by name, then read and written without a look-up (per-frame code).
    struct BoolId {
        std::size_t index = 0;
    };
    /// The handle of the boolean `name`, which is created (false) if it is new. Valid while the animator
    /// lives.
    BoolId boolId(std::string_view name);
    void setBool(BoolId id, bool value) { boolValues_[id.index] = value; }
    bool getBool(BoolId id) const { return boolValues_[id.index] != 0; }

    /// Sets a boolean; creates it on first use.
    void setBool(std::string_view name, bool value) { setBool(boolId(name), value); }
    /// The boolean last set under `name`, or false.
    bool getBool(std::string_view name) const;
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

    std::map<std::string, std::size_t, std::less<>> boolIndex_;  // name to its place in boolValues_
    std::vector<char> boolValues_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, bool, std::less<>> triggers_;
};

}  // namespace tenacts
