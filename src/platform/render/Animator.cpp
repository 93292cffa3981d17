// SPDX-License-Identifier: MIT
#include "platform/render/Animator.h"

namespace tenacts {

// Looks up and changes an Animator's named parameters; a boolean's name maps to a slot in
// boolValues_, and slots are only appended, so a BoolId stays good as the vector grows.
Animator::BoolId Animator::boolId(std::string_view name) {
    if (const auto it = boolIndex_.find(name); it != boolIndex_.end()) return {it->second};
    boolIndex_.emplace(std::string(name), boolValues_.size());
    boolValues_.push_back(0);
    return {boolValues_.size() - 1};
}

bool Animator::getBool(std::string_view name) const {
    const auto it = boolIndex_.find(name);
    return it != boolIndex_.end() && boolValues_[it->second] != 0;
}

bool Animator::consumeTrigger(std::string_view name) {
    const auto it = triggers_.find(name);
    if (it == triggers_.end() || !it->second) return false;
    // The entry stays in the map, so hasParameter still finds a consumed trigger.
    it->second = false;
    return true;
}

bool Animator::hasParameter(std::string_view name) const {
    return boolIndex_.contains(name) || ints_.contains(name) || floats_.contains(name) ||
           triggers_.contains(name);
}

}  // namespace tenacts
