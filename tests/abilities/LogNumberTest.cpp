// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "abilities/LogNumber.h"

namespace tenacts::testing {
namespace {

// Checks the text logNumber writes for a float: whole values carry no decimal point, fractions no
// padding, and a value with no short decimal form comes back from std::stof unchanged.
TEST(LogNumber, WritesTheShortestTextThatReadsBackAsTheSameFloat) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {{-7.5f, "-7.5"}, {12.0f, "12"}, {-0.1f, "-0.1"}, {0.0f, "0"}, {-3.25f, "-3.25"}};
    for (const Case& c : cases) EXPECT_EQ(logNumber(c.value), c.text) << c.value;
    const float awkward = -6.0f - 1.0f / 3.0f;
    EXPECT_EQ(std::stof(logNumber(awkward)), awkward) << "no digits lost";
}

}  // namespace
}  // namespace tenacts::testing
