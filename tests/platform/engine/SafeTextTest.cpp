// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/engine/SafeText.h"

namespace tenacts {
namespace {

// Checks that safeText turns arbitrary bytes into printable UTF-8: a byte outside a valid sequence
// becomes U+FFFD, so a sequence cut after two bytes gives two of them, and a control byte becomes
// a lowercase \xNN escape. The second test sends such bytes through Log::write and reads the
// converted line back from a LogCapture.
TEST(SafeText, ReplacesWhatIsNotUtf8AndEscapesControlBytes) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"plain text", "plain text"},
        {"caf\xC3\xA9 \xE2\x86\x92 \xF0\x9F\x8E\xAE", "caf\xC3\xA9 \xE2\x86\x92 \xF0\x9F\x8E\xAE"},
        {"bad \xFF byte", "bad \xEF\xBF\xBD byte"},
        {"cut \xE2\x86", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"overlong \xC0\xAF", "overlong \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"surrogate \xED\xA0\x80", "surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"bell\a and escape \x1B[2J", "bell\\x07 and escape \\x1b[2J"},
        {std::string("nul\0here", 8), "nul\\x00here"},
        {"line\nbreak", "line\\x0abreak"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(safeText(c.in), c.out);
        EXPECT_TRUE(isSafeText(safeText(c.in)));
        // Ties the predicate to the conversion: text counts as safe exactly when safeText leaves
        // it unchanged.
        EXPECT_EQ(isSafeText(c.in), c.in == c.out);
    }
}

TEST(SafeText, EveryLogLineReachesItsSinksSafe) {
    LogCapture log;
    Log::write("scene \xFF\x1B[31m");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "scene \xEF\xBF\xBD\\x1b[31m");
}

}  // namespace
}  // namespace tenacts
