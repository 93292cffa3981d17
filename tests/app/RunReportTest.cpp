// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "app/RunReport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace tenacts {
namespace {

TEST(RunReport, CollapsesALogLineWrittenEveryFrameIntoOneEntryWithACount) {
    Engine engine;
    RunReport report(engine);
    Log::write("first");
    for (int frame = 0; frame < 1000; ++frame) {
        Log::write("every frame");
        // Comes between two repeats of the other line. Repeats after frame 500 must still join the
        // entry begun at frame 0, giving one count of 1000 and not two entries.
        if (frame == 500) Log::write("once");
        report.afterFrame(engine);
    }
    const nlohmann::json log = report.finish(engine)["log"];
    const nlohmann::json expected = {{{"frame", 0}, {"line", "first"}},
                                     {{"frame", 0}, {"line", "every frame"}, {"count", 1000}},
                                     {{"frame", 500}, {"line", "once"}}};
    EXPECT_EQ(log, expected);
}

TEST(RunReport, KeepsABoundedNumberOfDistinctLines) {
    Engine engine;
    RunReport report(engine);
    // Every line is different, so none can be merged and the last 50 exceed the limit.
    for (std::size_t i = 0; i < RunReport::kMaxLogEntries + 50; ++i) Log::write("line " + std::to_string(i));
    const nlohmann::json log = report.finish(engine)["log"];
    // The extra entry stands for all lines that found no room; its count says how many, here 50.
    ASSERT_EQ(log.size(), RunReport::kMaxLogEntries + 1);
    EXPECT_EQ(log.back()["count"], 50);
}

}  // namespace
}  // namespace tenacts
