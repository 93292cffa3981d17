// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>

namespace tenacts::detail {

/// Wall time for benchmarks; reads no clock unless asked to. Internal to the physics module.
class Stopwatch {
public:
    explicit Stopwatch(bool on) : on_(on) {
        if (on_) last_ = Clock::now();
    }
    /// Seconds since the last lap (or the start); 0 when off.
    double lap() {
        if (!on_) return 0.0;
        const Clock::time_point now = Clock::now();
        const double s = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        return s;
    }

private:
    using Clock = std::chrono::steady_clock;
    bool on_;
    Clock::time_point last_;
};

}  // namespace tenacts::detail
