// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace tenacts {

/// A list of listeners called in the order they subscribed. Each listener belongs to an owner (a
/// component, usually); once the owner is destroyed the listener is never called, even if it never
/// unsubscribed. Listeners may subscribe or unsubscribe while the event is being raised: one added
/// meanwhile waits for the next raise, one removed meanwhile is not called.
template <class... Args>
class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Subscribes `owner.method`; subscribing the same pair twice calls it twice, as it would be asked.
    template <class C, class M>
    requires std::is_base_of_v<M, C>
    void add(C& owner, void (M::*method)(Args...)) {
        Listener l{Ref<Object>(static_cast<Object*>(&owner)),
                   [&owner, method](Args... a) { (owner.*method)(a...); }, keyOf(method), nextHandle_++};
        listeners_.push_back(std::move(l));
    }
    /// Removes the first subscription of `owner.method`, if any.
    template <class C, class M>
    requires std::is_base_of_v<M, C>
    void remove(C& owner, void (M::*method)(Args...)) {
        const auto key = keyOf(method);
        for (auto& l : listeners_) {
            if (!l.removed && l.owner.get() == static_cast<Object*>(&owner) && l.key == key) {
                drop(l);
                return;
            }
        }
    }
    /// Subscribes a function that lives as long as `owner`; returns a handle for remove(int).
    int add(Object& owner, std::function<void(Args...)> fn) {
        listeners_.push_back({Ref<Object>(&owner), std::move(fn), {}, nextHandle_});
        return nextHandle_++;
    }
    void remove(int handle) {
        for (auto& l : listeners_) {
            if (!l.removed && l.handle == handle) drop(l);
        }
    }
    /// Removes every subscription of `owner`.
    void removeAll(const Object& owner) {
        for (auto& l : listeners_) {
            if (!l.removed && l.owner.get() == &owner) drop(l);
        }
    }

    /// Calls every live listener once, in subscription order.
    void raise(Args... args) {
        ++raising_;
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count; ++i) {
            if (listeners_[i].removed) continue;
            if (!listeners_[i].owner) {
                drop(listeners_[i]);
                continue;
            }
            // Copy: the listener may unsubscribe itself (or others) while it runs.
            auto fn = listeners_[i].fn;
            fn(args...);
        }
        --raising_;
        compact();
    }

    /// Live listeners (whose owners still exist).
    int listenerCount() const {
        int n = 0;
        for (const auto& l : listeners_) n += (!l.removed && l.owner) ? 1 : 0;
        return n;
    }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Listener {
        Ref<Object> owner;
        std::function<void(Args...)> fn;
        Key key{};
        int handle = 0;
        bool removed = false;
    };

    template <class M>
    static Key keyOf(M method) {
        static_assert(sizeof(M) <= sizeof(Key), "member function pointer larger than expected");
        Key key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }
    void drop(Listener& l) {
        l.removed = true;
        ++removedCount_;
        compact();
    }
    void compact() {
        if (raising_ > 0 || removedCount_ == 0) return;
        std::erase_if(listeners_, [](const Listener& l) { return l.removed; });
        removedCount_ = 0;
    }

    std::vector<Listener> listeners_;
    int raising_ = 0;
    int removedCount_ = 0;
    int nextHandle_ = 1;
};

}  // namespace tenacts
