// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

namespace tenacts {

class Transform;

/// A number kept for each of a set of transforms (the draw list's first slot on each), found by address
/// in an open table: a moving character marks some forty transforms a frame, and each is looked up. The
/// addresses are only compared, never followed, so an entry may outlive its transform until it is taken
/// out. Nothing is taken from the heap while the entries stay within the room reserved. Main thread only.
class TransformIndex {
public:
    static constexpr std::uint32_t kNone = ~std::uint32_t{0};

    /// The number kept for `t`, or kNone.
    std::uint32_t find(const Transform* t) const {
        if (entries_.empty()) return kNone;
        for (std::size_t i = home(t);; i = (i + 1) & mask_) {
            const Entry& e = entries_[i];
            if (e.key == t) return e.value;
            if (!e.key) return kNone;
        }
    }
    /// Keeps `value` for `t`, over any number kept for it before.
    void set(const Transform* t, std::uint32_t value);
    /// Forgets `t` (nothing when it has no number).
    void erase(const Transform* t);
    void clear();
    /// Room for `count` transforms, so that setting them takes nothing from the heap.
    void reserve(std::size_t count);
    std::size_t size() const { return size_; }

private:
    struct Entry {
        const Transform* key = nullptr;  // null: a free place
        std::uint32_t value = kNone;
    };

    std::size_t home(const Transform* t) const {
        // Fibonacci hashing of the address, whose low bits are the same for every pooled object.
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(t));
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    /// A table of `places` (a power of two) with every entry moved in.
    void rebuild(std::size_t places);

    std::vector<Entry> entries_;
    std::size_t mask_ = 0;
    int shift_ = 64;
    std::size_t size_ = 0;
};

}  // namespace tenacts
