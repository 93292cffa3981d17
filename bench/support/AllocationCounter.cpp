// SPDX-License-Identifier: MIT
#include "support/AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Replaces the program's global new and delete so that each allocation through them is counted
// and, while a trace budget remains, its call stack is printed. Both counters are atomics because
// any thread may allocate.
std::atomic<long> allocations{0};
std::atomic<int> traced{0};
thread_local bool tracing = false;  // backtrace() may allocate itself
// Out of line, so that the compiler does not pair the replaced operators with malloc and free itself.
[[gnu::noinline]] void* take(std::size_t size) {
    // malloc(0) may return null, which operator new would take for exhausted memory and throw.
    return std::malloc(size ? size : 1);
}
[[gnu::noinline]] void give(void* p) {
    std::free(p);
}
}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // An allocation made inside backtrace() re-enters here with tracing set: it is counted but not
    // traced, which stops endless recursion.
    if (traced.load(std::memory_order_relaxed) > 0 && !tracing) {
        tracing = true;
        traced.fetch_sub(1);
        void* frames[24];
        const int n = backtrace(frames, 24);
        (void)!write(2, "allocation:\n", 12);
        // Writes straight to the descriptor, without the malloc that backtrace_symbols needs.
        backtrace_symbols_fd(frames, n, 2);
        tracing = false;
    }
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

void traceAllocations(int count) {
    traced.store(count);
}

}  // namespace tenacts::bench
