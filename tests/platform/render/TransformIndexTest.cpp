// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "platform/render/TransformIndex.h"

namespace tenacts {
namespace {

// Sets, overwrites and removals in a random order, many of them crowding the same places (addresses a
// pool's stride apart), against a plain map after every step.
TEST(TransformIndex, FindsWhatAPlainMapFindsThroughSetsAndRemovals) {
    // Addresses only: the index never follows them.
    std::vector<const Transform*> keys;
    for (std::uintptr_t i = 1; i <= 300; ++i) keys.push_back(reinterpret_cast<const Transform*>(i * 192));
    TransformIndex index;
    std::map<const Transform*, std::uint32_t> expected;
    std::mt19937 random(7);
    for (int step = 0; step < 6000; ++step) {
        const Transform* key = keys[random() % keys.size()];
        if (random() % 3 == 0) {
            index.erase(key);
            expected.erase(key);
        } else {
            const auto value = static_cast<std::uint32_t>(random() % 1000);
            index.set(key, value);
            expected[key] = value;
        }
        ASSERT_EQ(index.size(), expected.size()) << "step " << step;
        if (step % 50 != 0) continue;
        for (const Transform* k : keys) {
            const auto it = expected.find(k);
            ASSERT_EQ(index.find(k), it == expected.end() ? TransformIndex::kNone : it->second)
                << "step " << step;
        }
    }
    index.clear();
    EXPECT_EQ(index.find(keys[0]), TransformIndex::kNone);
    EXPECT_EQ(index.size(), 0u);
}

}  // namespace
}  // namespace tenacts
