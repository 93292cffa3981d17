// SPDX-License-Identifier: MIT
#pragma once

#include <cstdlib>
#include <ostream>

namespace tenacts::testing {

/// A pixel read back from a rendered frame, for checks that tolerate a little blending.
struct Rgb {
    int r;
    int g;
    int b;
};

inline std::ostream& operator<<(std::ostream& os, Rgb c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline bool closeTo(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

}  // namespace tenacts::testing
