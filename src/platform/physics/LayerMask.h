// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tenacts {

/// A set of physics layers (bit n = layer n) that a query or a component looks at.
struct LayerMask {
    std::uint32_t bits = 0xFFFFFFFFu;  // every layer by default

    /// Every layer, and no layer.
    static LayerMask all() { return LayerMask{0xFFFFFFFFu}; }
    static LayerMask none() { return LayerMask{0u}; }
    /// The mask of the named layers (names from assets/layers.json); an unknown name is logged and skipped.
    static LayerMask of(std::initializer_list<std::string_view> names);
    static LayerMask of(const std::vector<std::string>& names);

    /// True when layer `layer` (0 to 31) is in the mask; false for any other number.
    bool contains(int layer) const { return layer >= 0 && layer < 32 && (bits & (1u << layer)) != 0; }
    bool operator==(const LayerMask&) const = default;
};

}  // namespace tenacts
