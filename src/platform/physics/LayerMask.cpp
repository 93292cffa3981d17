// SPDX-License-Identifier: MIT
#include "platform/physics/LayerMask.h"

#include "platform/engine/Log.h"
#include "platform/physics/Layers.h"

namespace tenacts {
namespace {

// Turns layer names into a bit mask through the current layer table; both public overloads share
// one template, so they treat unknown names alike.
template <class Names>
LayerMask maskOf(const Names& names) {
    LayerMask mask = LayerMask::none();
    for (const auto& name : names) {
        const int layer = Layers::nameToLayer(name);
        if (layer < 0) {
            Log::write("LayerMask: unknown layer \"" + std::string(name) + "\" skipped");
            continue;
        }
        // Names of layers 1 and 3 give 2 | 8 = 10; repeating a name changes nothing.
        mask.bits |= 1u << layer;
    }
    return mask;
}

}  // namespace

LayerMask LayerMask::of(std::initializer_list<std::string_view> names) {
    return maskOf(names);
}

LayerMask LayerMask::of(const std::vector<std::string>& names) {
    return maskOf(names);
}

}  // namespace tenacts
