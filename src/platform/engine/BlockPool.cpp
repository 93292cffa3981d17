// SPDX-License-Identifier: MIT
#include "platform/engine/BlockPool.h"

#include <algorithm>
#include <new>

namespace tenacts::detail {
namespace {

constexpr std::size_t kFirstChunk = 4096;     // bytes: a scene with few pieces of a size stays small
constexpr std::size_t kLargestChunk = 65536;  // bytes

}  // namespace

BlockPool::~BlockPool() {
    for (void* chunk : chunks_) ::operator delete (chunk, std::align_val_t{kLine});
}

BlockPool& BlockPool::shared() {
    // Never destroyed: objects may give their blocks back during static destruction.
    static auto* pool = new BlockPool();
    return *pool;
}

void* BlockPool::allocate(std::size_t bytes) {
    if (bytes > kLargest) return ::operator new(bytes);
    const std::size_t index = classOf(bytes);
    SizeClass& c = classes_[index];
    if (FreeBlock* block = c.free) {
        c.free = block->next;
        return block;
    }
    const std::size_t size = sizeOf(index);
    if (static_cast<std::size_t>(c.end - c.next) < size) {
        // A new chunk, twice the last one up to a cap; the old one's tail too short for a block stays unused.
        c.chunkBytes = c.chunkBytes == 0 ? kFirstChunk : std::min(c.chunkBytes * 2, kLargestChunk);
        const std::size_t bytesNow = std::max(c.chunkBytes, size);  // both multiples of kLine
        chunks_.reserve(chunks_.size() + 1);
        c.next = static_cast<char*>(::operator new (bytesNow, std::align_val_t{kLine}));
        c.end = c.next + bytesNow;
        chunks_.push_back(c.next);
    }
    void* block = c.next;
    c.next += size;
    return block;
}

void BlockPool::release(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (bytes > kLargest) {
        ::operator delete(block);
        return;
    }
    SizeClass& c = classes_[classOf(bytes)];
    c.free = new (block) FreeBlock{c.free};
}

}  // namespace tenacts::detail
