// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

namespace tenacts::detail {

/// How many entries ahead the physics loops ask for the objects they will read: each entry's objects
/// sit apart in memory, so with thousands of them every first touch would otherwise wait on memory.
inline constexpr std::size_t kPrefetchAhead = 8;

/// Asks the cache for the bytes of a live `*object`, or nothing for null (a hint only: never a fault).
/// A function that does nothing but this changes no memory the optimiser can see, so a call to it that is
/// not inlined is dropped as dead code: the loops' helpers built on it are declared always inline.
template <class T>
void prefetch(const T* object, std::size_t bytes = sizeof(T)) {
    if (!object) return;
    const char* p = reinterpret_cast<const char*>(object);
    for (std::size_t at = 0; at < bytes; at += 64) __builtin_prefetch(p + at);
}

}  // namespace tenacts::detail
