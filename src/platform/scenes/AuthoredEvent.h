// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace tenacts {

/// A constant argument of an authored call: none, bool, int, float or string.
using AuthoredValue = std::variant<std::monostate, bool, int, float, std::string>;

/// One authored call: an operation on a target, with a constant argument or the sender's own value.
struct AuthoredCall {
    /// The component (or object) whose operation runs; a destroyed target is skipped.
    Ref<Object> target;
    /// The operation's registered name (kept for reports and copies).
    std::string operation;
    /// The constant argument (monostate: none).
    AuthoredValue argument;
    /// Pass the sender's value instead (a slider's value, a toggle's state).
    bool dynamic = false;
    /// Runs the operation on the target; filled in by the component registry when the call is bound.
    std::function<void(Object& target, const AuthoredValue& argument)> invoker;
};

/// What a button's click, a slider's or toggle's change, or a level piece's authored moment does:
/// the bound calls, in order.
class AuthoredEvent {
public:
    std::vector<AuthoredCall> calls;

    bool empty() const { return calls.empty(); }

    /// Runs every call with its constant argument.
    void invoke() const { invoke(AuthoredValue{}); }
    /// Runs every call; dynamic calls get `senderValue`, the others their constant.
    void invoke(const AuthoredValue& senderValue) const {
        // Copy: a call may load a scene or destroy the sender, which would change `calls` under us.
        const auto snapshot = calls;
        for (const AuthoredCall& call : snapshot) {
            Object* target = call.target.get();
            if (!target || !call.invoker) continue;
            call.invoker(*target, call.dynamic ? senderValue : call.argument);
        }
    }
};

}  // namespace tenacts
