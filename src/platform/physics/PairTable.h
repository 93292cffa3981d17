// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

namespace tenacts {

class Collider2D;

namespace detail {

/// Two colliders whose overlap is reported; `a` has the lower id. Internal.
struct TriggerPair {
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    std::uint64_t key = 0;
    bool entered = false;  // onTriggerEnter has gone out
    bool alive = true;     // false once erased (the slot stays so that indices hold)
};

/// The key of the pair of collider ids, lower first.
constexpr std::uint64_t pairKey(std::uint32_t idA, std::uint32_t idB) {
    return idA < idB ? (std::uint64_t{idA} << 32) | idB : (std::uint64_t{idB} << 32) | idA;
}

/// Trigger pairs in the order they were found, with an open-addressing index by key. Clearing keeps the
/// memory, so a step allocates only when the number of pairs reaches a new high. Internal.
class PairTable {
public:
    void clear();
    /// The live pair with that key, or null.
    TriggerPair* find(std::uint64_t key);
    const TriggerPair* find(std::uint64_t key) const;
    /// Adds a pair whose key is not in the table.
    void insert(const TriggerPair& pair);
    /// Removes a live pair (it stays in pairs() with alive false).
    void erase(TriggerPair& pair);
    /// Drops the erased entries, keeping the order of the live ones and the memory.
    void compact();
    std::size_t erasedCount() const { return pairs_.size() - live_; }
    std::vector<TriggerPair>& pairs() { return pairs_; }
    const std::vector<TriggerPair>& pairs() const { return pairs_; }
    std::size_t liveCount() const { return live_; }

private:
    static constexpr std::int32_t kEmpty = -1;
    static constexpr std::int32_t kErased = -2;

    std::size_t slotOf(std::uint64_t key) const;
    void rehash(std::size_t slotCount);

    std::vector<TriggerPair> pairs_;
    std::vector<std::int32_t> slots_;
    std::size_t used_ = 0;  // slots holding a pair or an erased mark
    std::size_t live_ = 0;
};

}  // namespace detail
}  // namespace tenacts
