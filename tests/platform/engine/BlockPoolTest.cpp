// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "platform/engine/BlockPool.h"

namespace tenacts::testing {
namespace {

using detail::BlockPool;

std::uintptr_t at(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p);
}

// What the frame's passes rely on: blocks of one size asked for in a row lie one after the other.
TEST(BlockPool, HandsOutBlocksOfOneSizeBackToBackAndSizesApart) {
    struct Case {
        std::size_t bytes;
        std::size_t stride;
    };
    for (const Case c : {Case{1, 16}, Case{16, 16}, Case{17, 32}, Case{128, 128}, Case{129, 192},
                         Case{240, 256}, Case{1000, 1024}}) {
        SCOPED_TRACE(c.bytes);
        BlockPool pool;
        void* first = pool.allocate(c.bytes);
        void* other = pool.allocate(c.bytes + 64);  // another size in between takes none of this one's room
        void* second = pool.allocate(c.bytes);
        EXPECT_EQ(at(second) - at(first), c.stride);
        EXPECT_EQ(at(first) % (c.bytes > BlockPool::kSmallest ? BlockPool::kLine : BlockPool::kAlign), 0u);
        EXPECT_EQ(at(other) % BlockPool::kAlign, 0u);
        pool.release(first, c.bytes);
        pool.release(other, c.bytes + 64);
        pool.release(second, c.bytes);
    }
}

TEST(BlockPool, ReusesGivenBackBlocksLatestFirstAndKeepsLiveOnesIntact) {
    BlockPool pool;
    // Enough blocks to need several chunks; each one is filled with its own number.
    constexpr std::size_t kBytes = 200;
    std::vector<unsigned char*> blocks;
    for (int i = 0; i < 2000; ++i) {
        auto* b = static_cast<unsigned char*>(pool.allocate(kBytes));
        std::memset(b, i & 0xFF, kBytes);
        blocks.push_back(b);
    }
    EXPECT_EQ(std::set<unsigned char*>(blocks.begin(), blocks.end()).size(), blocks.size());
    pool.release(blocks[10], kBytes);
    pool.release(blocks[500], kBytes);
    EXPECT_EQ(pool.allocate(kBytes), blocks[500]);
    EXPECT_EQ(pool.allocate(kBytes), blocks[10]);
    // A block given back and handed out again wrote only into itself.
    std::memset(blocks[500], 0xEE, kBytes);
    std::memset(blocks[10], 0xEE, kBytes);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (i == 10 || i == 500) continue;
        for (std::size_t k = 0; k < kBytes; ++k) {
            ASSERT_EQ(blocks[i][k], i & 0xFF) << "block " << i << " byte " << k;
        }
    }
    for (unsigned char* b : blocks) pool.release(b, kBytes);
}

TEST(BlockPool, LeavesLargeBlocksToTheGlobalAllocator) {
    BlockPool pool;
    void* big = pool.allocate(BlockPool::kLargest + 1);
    std::memset(big, 1, BlockPool::kLargest + 1);
    pool.release(big, BlockPool::kLargest + 1);  // a sanitizer build checks that it went back there
    pool.release(nullptr, 16);
}

}  // namespace
}  // namespace tenacts::testing
