// SPDX-License-Identifier: MIT
#pragma once

namespace tenacts::bench {

/// Heap allocations made by the process so far (every operator new), for benchmarks that show a steady
/// frame or step allocates nothing. Linked into every benchmark.
long allocationCount();

}  // namespace tenacts::bench
