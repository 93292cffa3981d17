// SPDX-License-Identifier: MIT
#include "platform/render/Animator.h"

namespace tenacts {

bool Animator::consumeTrigger(std::string_view name) {
    const auto it = triggers_.find(name);
    if (it == triggers_.end() || !it->second) return false;
    it->second = false;
    return true;
}

bool Animator::hasParameter(std::string_view name) const {
    return bools_.contains(name) || ints_.contains(name) || floats_.contains(name) ||
           triggers_.contains(name);
}

}  // namespace tenacts
