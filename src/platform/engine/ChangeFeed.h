// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace tenacts {

/// How many readers a ChangeFeed serves at once (a bit each).
constexpr int kChangeReaders = 4;

/// What an item of a ChangeFeed keeps for it: for each reader, whether the item waits in that reader's
/// list and at which place (so that a destroyed item leaves every list without a search).
struct ChangeMarks {
    std::uint8_t waiting = 0;
    std::array<std::uint32_t, kChangeReaders> at{};
};

/// Tells readers (a draw list is one) which items changed since they last looked, so that they need not
/// look at every item. Each open reader has its own list; an item is in it at most once, however often it
/// changes, until the reader takes the list. With no reader open, marking costs a test of one byte, and
/// nothing grows. T has a `ChangeMarks changeMarks_` member and befriends ChangeFeed<T>. Main thread only.
template <class T>
class ChangeFeed {
public:
    /// A new reader's id; throws when kChangeReaders are already open.
    int open() {
        for (int k = 0; k < kChangeReaders; ++k) {
            const auto bit = static_cast<std::uint8_t>(1u << k);
            if (open_ & bit) continue;
            open_ |= bit;
            return k;
        }
        throw std::length_error("too many change readers at once");
    }
    /// Ends a reader: its waiting items are let go.
    void close(int reader) {
        take(reader, [](T&) {});
        open_ &= static_cast<std::uint8_t>(~(1u << reader));
    }
    /// The open readers, a bit each.
    std::uint8_t readers() const { return open_; }

    /// Puts `item` in the lists of the readers in `mask` that it is not waiting in yet; returns those
    /// readers (none: every one of them already knew).
    std::uint8_t mark(T& item, std::uint8_t mask) {
        ChangeMarks& m = item.changeMarks_;
        const auto fresh = static_cast<std::uint8_t>(mask & open_ & ~m.waiting);
        if (!fresh) return 0;
        m.waiting |= fresh;
        for (int k = 0; k < kChangeReaders; ++k) {
            if (!(fresh & (1u << k))) continue;
            std::vector<T*>& list = lists_[static_cast<std::size_t>(k)];
            m.at[static_cast<std::size_t>(k)] = static_cast<std::uint32_t>(list.size());
            list.push_back(&item);
        }
        return fresh;
    }

    /// Takes `item` out of every list (it is being destroyed).
    void forget(T& item) {
        ChangeMarks& m = item.changeMarks_;
        for (int k = 0; m.waiting && k < kChangeReaders; ++k) {
            const auto bit = static_cast<std::uint8_t>(1u << k);
            if (!(m.waiting & bit)) continue;
            m.waiting &= static_cast<std::uint8_t>(~bit);
            std::vector<T*>& list = lists_[static_cast<std::size_t>(k)];
            const std::uint32_t at = m.at[static_cast<std::size_t>(k)];
            T* last = list.back();
            list[at] = last;
            last->changeMarks_.at[static_cast<std::size_t>(k)] = at;
            list.pop_back();
        }
    }

    /// Hands every item waiting for `reader` to `each(T&)` (already out of the list, so it may be marked
    /// again) and empties the list, keeping its storage. `each` must not destroy items.
    template <class F>
    void take(int reader, F&& each) {
        std::vector<T*>& list = lists_[static_cast<std::size_t>(reader)];
        const auto keep = static_cast<std::uint8_t>(~(1u << reader));
        // By index, and the list swapped out first: `each` may mark items for this reader again.
        taking_.swap(list);
        for (T* item : taking_) item->changeMarks_.waiting &= keep;
        for (T* item : taking_) each(*item);
        taking_.clear();
        if (list.empty()) {
            list.swap(taking_);
        }
    }

    /// Items waiting for `reader`.
    std::size_t waiting(int reader) const { return lists_[static_cast<std::size_t>(reader)].size(); }

private:
    std::array<std::vector<T*>, kChangeReaders> lists_;
    std::vector<T*> taking_;
    std::uint8_t open_ = 0;
};

}  // namespace tenacts
