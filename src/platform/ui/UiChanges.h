// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace tenacts {

/// One count for everything drawn on the canvases: it moves when a widget's drawn field is set to a new
/// value, a widget or canvas is enabled or disabled (its object or an ancestor shown or hidden), a
/// control's focus or pressed state changes, a rectangle or a canvas's order is set. The draw list keeps
/// last frame's UI commands while it stands still (and while no UI transform moved, no component came or
/// went and the window kept its size). Main thread only.
class UiChanges {
public:
    static std::uint64_t revision() { return revision_; }
    /// Something drawn may have changed.
    static void note() { ++revision_; }

    /// Sets a drawn field; a value equal bit for bit to the old one is no change.
    template <class V>
    static void set(V& field, const V& value) {
        if (same(field, value)) return;
        field = value;
        note();
    }

private:
    template <class V>
    static bool same(const V& a, const V& b) {
        if constexpr (std::is_trivially_copyable_v<V>) {
            return std::memcmp(&a, &b, sizeof(V)) == 0;
        } else {
            return a == b;
        }
    }

    static inline std::uint64_t revision_ = 0;
};

}  // namespace tenacts
