// SPDX-License-Identifier: MIT
#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
// Out of line, so that the compiler does not pair the replaced operators with malloc and free itself.
[[gnu::noinline]] void* take(std::size_t size) {
    return std::malloc(size ? size : 1);
}
[[gnu::noinline]] void give(void* p) {
    std::free(p);
}
}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = take(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    give(p);
}
void operator delete(void* p, std::size_t) noexcept {
    give(p);
}
void operator delete[](void* p) noexcept {
    give(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    give(p);
}

namespace tenacts::bench {

long allocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

}  // namespace tenacts::bench
