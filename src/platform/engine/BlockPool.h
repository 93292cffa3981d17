// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace tenacts::detail {

/// Memory kept apart by block size: blocks of one size come from shared chunks in the order they are asked
/// for, and a block given back is the next one handed out. The engine's objects, components, routine frames
/// and lifelines come from one (see Pooled), so that the frame's passes over many pieces of one kind
/// (bodies, colliders, transforms) read memory in a stream rather than hopping between every piece's
/// other parts. Not thread-safe: main thread only, as every engine object. Internal.
class BlockPool {
public:
    /// The largest block kept here, in bytes; larger ones go to the global allocator.
    static constexpr std::size_t kLargest = 1024;
    /// Every block's alignment, in bytes.
    static constexpr std::size_t kAlign = 16;
    /// Blocks above kSmallest bytes start on a cache line (of this many bytes), so that an object's fields
    /// fall on lines as its layout plans them.
    static constexpr std::size_t kLine = 64;
    static constexpr std::size_t kSmallest = 128;

    BlockPool() = default;
    /// Frees every chunk: every block must have been given back, or be no longer used.
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    /// A block of at least `bytes` bytes, aligned to kAlign.
    void* allocate(std::size_t bytes);
    /// Gives back a block from allocate(`bytes`) (the same size); null is ignored.
    void release(void* block, std::size_t bytes) noexcept;

    /// The pool the engine's objects come from. Sanitizer builds bypass it (Pooled then takes blocks from
    /// the global allocator), so that a use after free or a leak is still caught.
    static BlockPool& shared();
    static constexpr bool kSharedInUse =
#if defined(__SANITIZE_ADDRESS__)
        false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
        false;
#else
        true;
#endif
#else
        true;
#endif

private:
    static constexpr std::size_t kClasses = kSmallest / kAlign + (kLargest - kSmallest) / kLine;

    struct FreeBlock {
        FreeBlock* next;
    };
    /// One block size: given-back blocks first (the latest first), then the rest of the newest chunk.
    struct SizeClass {
        FreeBlock* free = nullptr;
        char* next = nullptr;
        char* end = nullptr;
        std::size_t chunkBytes = 0;
    };

    /// Small blocks in steps of kAlign, the others in steps of kLine.
    static std::size_t classOf(std::size_t bytes) {
        if (bytes <= kSmallest) return bytes == 0 ? 0 : (bytes - 1) / kAlign;
        return kSmallest / kAlign + (bytes - kSmallest - 1) / kLine;
    }
    static std::size_t sizeOf(std::size_t index) {
        constexpr std::size_t kSmallClasses = kSmallest / kAlign;
        if (index < kSmallClasses) return (index + 1) * kAlign;
        return kSmallest + (index - kSmallClasses + 1) * kLine;
    }

    std::array<SizeClass, kClasses> classes_{};
    std::vector<void*> chunks_;
};

/// A base that takes its class's memory, and every subclass's, from the shared BlockPool.
struct Pooled {
    static void* operator new(std::size_t bytes) {
        if constexpr (!BlockPool::kSharedInUse) return ::operator new(bytes);
        return BlockPool::shared().allocate(bytes);
    }
    static void operator delete(void* block, std::size_t bytes) noexcept {
        if constexpr (!BlockPool::kSharedInUse) {
            ::operator delete(block);
        } else {
            BlockPool::shared().release(block, bytes);
        }
    }
};

}  // namespace tenacts::detail
