// SPDX-License-Identifier: MIT
#include "platform/physics/PairTable.h"

#include <algorithm>
#include <cassert>

namespace tenacts::detail {

std::size_t PairTable::slotOf(std::uint64_t key) const {
    // Fibonacci hashing spreads the packed id pairs, whose low bits are close together.
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
}

void PairTable::clear() {
    pairs_.clear();
    std::fill(slots_.begin(), slots_.end(), kEmpty);
    used_ = 0;
    live_ = 0;
}

const TriggerPair* PairTable::find(std::uint64_t key) const {
    if (slots_.empty()) return nullptr;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t s = slotOf(key);; s = (s + 1) & mask) {
        const std::int32_t index = slots_[s];
        if (index == kEmpty) return nullptr;
        if (index >= 0 && pairs_[static_cast<std::size_t>(index)].key == key) {
            return &pairs_[static_cast<std::size_t>(index)];
        }
    }
}

TriggerPair* PairTable::find(std::uint64_t key) {
    return const_cast<TriggerPair*>(static_cast<const PairTable&>(*this).find(key));
}

void PairTable::insert(const TriggerPair& pair) {
    assert(!find(pair.key));
    // Keep at most half the slots in use so that probes stay short.
    if ((used_ + 1) * 2 > slots_.size()) {
        // Mostly erased marks: the same size serves once they are swept out.
        rehash(live_ * 4 < slots_.size() ? slots_.size() : slots_.size() * 2);
    }
    const std::size_t mask = slots_.size() - 1;
    std::size_t s = slotOf(pair.key);
    while (slots_[s] >= 0) s = (s + 1) & mask;
    if (slots_[s] == kEmpty) ++used_;
    slots_[s] = static_cast<std::int32_t>(pairs_.size());
    pairs_.push_back(pair);
    pairs_.back().alive = true;
    ++live_;
}

void PairTable::erase(TriggerPair& pair) {
    assert(pair.alive);
    const std::size_t mask = slots_.size() - 1;
    const auto index = static_cast<std::int32_t>(&pair - pairs_.data());
    for (std::size_t s = slotOf(pair.key);; s = (s + 1) & mask) {
        if (slots_[s] == index) {
            slots_[s] = kErased;
            break;
        }
    }
    pair.alive = false;
    --live_;
}

void PairTable::compact() {
    std::erase_if(pairs_, [](const TriggerPair& p) { return !p.alive; });
    rehash(slots_.size());
}

void PairTable::rehash(std::size_t slotCount) {
    // Sized by the live pairs: erased marks go with the rehash.
    slotCount = std::max<std::size_t>(slotCount, 64);
    while (live_ * 2 + 2 > slotCount) slotCount *= 2;
    slots_.assign(slotCount, kEmpty);
    used_ = 0;
    const std::size_t mask = slotCount - 1;
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        if (!pairs_[i].alive) continue;
        std::size_t s = slotOf(pairs_[i].key);
        while (slots_[s] != kEmpty) s = (s + 1) & mask;
        slots_[s] = static_cast<std::int32_t>(i);
        ++used_;
    }
}

}  // namespace tenacts::detail
