// SPDX-License-Identifier: MIT
#pragma once

namespace tenacts::bench {

/// Heap allocations made by the process so far (every operator new), for benchmarks that show a steady
/// frame or step allocates nothing. Linked into every benchmark.
long allocationCount();

/// From now on, prints the call stack of the next `count` allocations to stderr (finding what a steady
/// frame allocates; level_bench does it when TENACTS_TRACE_ALLOCATIONS=count is set).
void traceAllocations(int count);

}  // namespace tenacts::bench
