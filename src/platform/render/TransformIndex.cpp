// SPDX-License-Identifier: MIT
#include "platform/render/TransformIndex.h"

#include <utility>

namespace tenacts {

void TransformIndex::set(const Transform* t, std::uint32_t value) {
    // At most half full, so that a search ends soon at a free place.
    if (2 * (size_ + 1) > entries_.size()) reserve(size_ + 1);
    for (std::size_t i = home(t);; i = (i + 1) & mask_) {
        Entry& e = entries_[i];
        if (e.key == t) {
            e.value = value;
            return;
        }
        if (!e.key) {
            e = {t, value};
            ++size_;
            return;
        }
    }
}

void TransformIndex::erase(const Transform* t) {
    if (entries_.empty()) return;
    std::size_t i = home(t);
    while (entries_[i].key != t) {
        if (!entries_[i].key) return;
        i = (i + 1) & mask_;
    }
    // Entries after it that would no longer be found past the hole move back into it.
    for (std::size_t j = (i + 1) & mask_; entries_[j].key; j = (j + 1) & mask_) {
        const std::size_t want = home(entries_[j].key);
        // j's entry stays when its home lies cyclically in (i, j].
        const bool stays = i <= j ? (i < want && want <= j) : (i < want || want <= j);
        if (stays) continue;
        entries_[i] = entries_[j];
        i = j;
    }
    entries_[i] = {};
    --size_;
}

void TransformIndex::clear() {
    for (Entry& e : entries_) e = {};
    size_ = 0;
}

void TransformIndex::reserve(std::size_t count) {
    std::size_t places = 16;
    while (places < 2 * count) places *= 2;
    if (places > entries_.size()) rebuild(places);
}

void TransformIndex::rebuild(std::size_t places) {
    std::vector<Entry> old(places);
    old.swap(entries_);
    mask_ = places - 1;
    shift_ = 64;
    for (std::size_t p = places; p > 1; p /= 2) --shift_;
    size_ = 0;
    for (const Entry& e : old) {
        if (e.key) set(e.key, e.value);
    }
}

}  // namespace tenacts
