// SPDX-License-Identifier: MIT
#include "platform/physics/TriggerPass.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Prefetch.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/Stopwatch.h"

namespace tenacts {
namespace {

using Kind = detail::PhysicsMessage::Kind;

}  // namespace

bool TriggerPass::mayPair(const Collider2D& a, const Collider2D& b) {
    if (!a.appliedTrigger_ && !b.appliedTrigger_) return false;
    if (a.carrier_ == b.carrier_) return false;  // one body's own pieces never report each other
    if (!a.carrierBody_ && !b.carrierBody_) return false;
    return (a.collidesWith_ & b.category_) != 0 && (b.collidesWith_ & a.category_) != 0;
}

bool TriggerPass::boxesOverlap(const Collider2D& a, const Collider2D& b) {
    return a.fatLo_.x <= b.fatHi_.x && b.fatLo_.x <= a.fatHi_.x && a.fatLo_.y <= b.fatHi_.y &&
           b.fatLo_.y <= a.fatHi_.y;
}

int TriggerPass::proxyOf(const b2Fixture& fixture) {
    // The fixture's box is the first member of its broad-phase proxy record, which holds the id.
    return reinterpret_cast<const b2FixtureProxy*>(&fixture.GetAABB(0))->proxyId;
}

detail::PhysicsMessage TriggerPass::message(Kind kind, Collider2D& a, Collider2D& b, std::uint64_t key) {
    detail::PhysicsMessage m;
    m.kind = kind;
    m.key = key;
    m.a = &a;
    m.b = &b;
    m.bodyObjectA = a.bodyObject();
    m.bodyObjectB = b.bodyObject();
    return m;
}

void TriggerPass::run(const b2BroadPhase& broadPhase, const std::vector<Collider2D*>& colliders,
                      int triggerCount, std::vector<detail::PhysicsMessage>& out, bool measuring) {
    std::swap(current_, previous_);
    current_->clear();
    ++stamp_;

    // 1. What moved since the last pass; those whose enlarged box moved in the broad phase query it again.
    queryList_.clear();
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        // Most colliders are passed over in a few instructions: ask twice as far ahead as the other loops.
        constexpr std::size_t kAhead = 2 * detail::kPrefetchAhead;
        if (i + kAhead < colliders.size()) detail::prefetch(&colliders[i + kAhead]->fixture_, 64);
        Collider2D* c = colliders[i];
        if (!c->fixture_) continue;
        // A static collider moves only by a rebuild or a refresh, which ask for a query: its broad-phase
        // box need not be read.
        const Rigidbody2D* rb = c->carrierBody_;
        if (!c->needsQuery_ && !rb) continue;
        const b2AABB& fat = broadPhase.GetFatAABB(c->proxyId_);
        const Vec2 lo{fat.lowerBound.x, fat.lowerBound.y};
        const Vec2 hi{fat.upperBound.x, fat.upperBound.y};
        const bool boxMoved = lo != c->fatLo_ || hi != c->fatHi_;
        if (!c->needsQuery_) {
            // A box moves only with its body. Only a collider in candidate pairs needs to know that it moved
            // inside its box (its pairs are tested again); the others need not look at their body at all.
            if (c->candidateCount_ == 0 ? !boxMoved : rb->movedPass_ != stamp_) continue;
        }
        c->movedStamp_ = stamp_;
        if (c->needsQuery_ || boxMoved) {
            c->fatLo_ = lo;
            c->fatHi_ = hi;
            // Every pair holds a trigger: with none in the world there is nothing to look for.
            if (triggerCount > 0) {
                c->queryStamp_ = stamp_;
                queryList_.push_back(c);
            }
        }
        c->needsQuery_ = false;
    }

    // 2. New candidates: what the re-placed boxes overlap now. The queries run first and only collect their
    // answers; the answers are then taken in the same order, query by query.
    found_.clear();
    foundEnds_.clear();
    detail::Stopwatch clock(measuring);
    for (const Collider2D* c : queryList_) {
        b2AABB box;
        box.lowerBound.Set(c->fatLo_.x, c->fatLo_.y);
        box.upperBound.Set(c->fatHi_.x, c->fatHi_.y);
        broadPhase.Query(this, box);
        foundEnds_.push_back(found_.size());
    }
    querySeconds_ = clock.lap();
    std::size_t at = 0;
    for (std::size_t q = 0; q < queryList_.size(); ++q) {
        Collider2D& self = *queryList_[q];
        for (; at < foundEnds_[q]; ++at) {
            if (at + detail::kPrefetchAhead < found_.size())
                prefetchPairLines(byProxy_[static_cast<std::size_t>(found_[at + detail::kPrefetchAhead])]);
            if (Collider2D* candidate = byProxy_[static_cast<std::size_t>(found_[at])])
                considerCandidate(self, *candidate);
        }
    }

    // 3. Each candidate: parted, still overlapping as it was (neither moved), or tested afresh.
    for (std::size_t i = 0; i < candidates_.pairs().size(); ++i) {
        prefetchCandidate(i);
        detail::TriggerPair& p = candidates_.pairs()[i];
        if (!p.alive) continue;
        if (!p.a->fixture_ || !p.b->fixture_) {
            eraseCandidate(p);  // waiting for its body: out of the world until then
            continue;
        }
        const bool moved = p.a->movedStamp_ == stamp_ || p.b->movedStamp_ == stamp_;
        if (!moved) {
            if (const detail::TriggerPair* before = previous_->find(p.key)) current_->insert(*before);
            continue;
        }
        if (!boxesOverlap(*p.a, *p.b) || !mayPair(*p.a, *p.b)) {
            eraseCandidate(p);
            continue;
        }
        if (detail::overlaps(detail::outlineOf(*p.a->shape_, p.a->carrier_->GetTransform()),
                             detail::outlineOf(*p.b->shape_, p.b->carrier_->GetTransform()))) {
            current_->insert(p);
        }
    }
    if (candidates_.erasedCount() > 64 && candidates_.erasedCount() > candidates_.liveCount())
        candidates_.compact();

    // 4. What changed since the last step: leaves first, so that a collider passing from one trigger into
    // the next is out of the first before it is in the second.
    // The colliders' pair counts change only with the pairs that come or go.
    for (detail::TriggerPair& p : previous_->pairs()) {
        if (!p.alive || current_->find(p.key)) continue;
        --p.a->pairCount_;
        --p.b->pairCount_;
        if (p.entered) out.push_back(message(Kind::TriggerExit, *p.a, *p.b, p.key));
    }
    for (std::size_t i = 0; i < current_->pairs().size(); ++i) {
        prefetchMessage(i);
        detail::TriggerPair& p = current_->pairs()[i];
        const detail::TriggerPair* before = previous_->find(p.key);
        if (!before) {
            ++p.a->pairCount_;
            ++p.b->pairCount_;
        }
        p.entered = before && before->entered;
        out.push_back(message(p.entered ? Kind::TriggerStay : Kind::TriggerEnter, *p.a, *p.b, p.key));
    }
}

bool TriggerPass::QueryCallback(int proxyId) {
    found_.push_back(proxyId);
    return true;
}

void TriggerPass::bind(Collider2D& collider) {
    const auto at = static_cast<std::size_t>(collider.proxyId_);
    if (at >= byProxy_.size()) byProxy_.resize(at + 1, nullptr);
    byProxy_[at] = &collider;
}

void TriggerPass::unbind(const Collider2D& collider) {
    const auto at = static_cast<std::size_t>(collider.proxyId_);
    if (at < byProxy_.size() && byProxy_[at] == &collider) byProxy_[at] = nullptr;
}

void TriggerPass::prefetchCandidate(std::size_t i) const {
    // Two stages: the two colliders first, then (once they have come) the shapes and bodies that the
    // overlap test reads. Erased pairs may name colliders that are gone: they are left alone.
    using detail::kPrefetchAhead;
    const std::vector<detail::TriggerPair>& pairs = candidates_.pairs();
    if (i + 2 * kPrefetchAhead < pairs.size()) {
        const detail::TriggerPair& p = pairs[i + 2 * kPrefetchAhead];
        if (p.alive) {
            prefetchPairLines(p.a);
            prefetchPairLines(p.b);
        }
    }
    if (i + kPrefetchAhead >= pairs.size()) return;
    const detail::TriggerPair& p = pairs[i + kPrefetchAhead];
    if (!p.alive) return;
    for (const Collider2D* c : {p.a, p.b}) {
        detail::prefetch(c->shape_, 128);
        detail::prefetch(c->carrier_, 64);
    }
}

void TriggerPass::prefetchPairLines(const Collider2D* c) {
    // The pass's own line and the one after it (id, layers, Box2D body and shape): a pair test reads both.
    if (!c) return;
    detail::prefetch(&c->fixture_, 64);
    detail::prefetch(&c->id_, 64);
}

void TriggerPass::prefetchMessage(std::size_t i) const {
    // A message reads each collider's object line (its lifeline and object), its body link, the lifeline
    // itself and the body's object line: first the colliders, then (once they have come) what they name.
    using detail::kPrefetchAhead;
    const std::vector<detail::TriggerPair>& pairs = current_->pairs();
    if (i + 2 * kPrefetchAhead < pairs.size()) {
        const detail::TriggerPair& p = pairs[i + 2 * kPrefetchAhead];
        for (const Collider2D* c : {p.a, p.b}) {
            detail::prefetch(static_cast<const Object*>(c), 64);
            detail::prefetch(&c->fixture_, 64);
        }
    }
    if (i + kPrefetchAhead >= pairs.size()) return;
    const detail::TriggerPair& p = pairs[i + kPrefetchAhead];
    for (const Collider2D* c : {p.a, p.b}) {
        detail::prefetch(c->lifeline(), 64);
        detail::prefetch(static_cast<const Object*>(c->carrierBody_), 64);
    }
}

void TriggerPass::considerCandidate(Collider2D& self, Collider2D& candidate) {
    if (&candidate == &self) return;
    // Two colliders that both query find each other; the one with the lower id keeps the pair.
    if (candidate.queryStamp_ == stamp_ && candidate.id_ < self.id_) return;
    if (!mayPair(self, candidate)) return;
    const std::uint64_t key = detail::pairKey(self.id_, candidate.id_);
    // A collider in no candidate pair needs no look in the table.
    if (self.candidateCount_ > 0 && candidate.candidateCount_ > 0 && candidates_.find(key)) return;
    detail::TriggerPair pair;
    pair.key = key;
    pair.a = self.id_ < candidate.id_ ? &self : &candidate;
    pair.b = self.id_ < candidate.id_ ? &candidate : &self;
    candidates_.insert(pair);
    ++self.candidateCount_;
    ++candidate.candidateCount_;
    self.candidateKeys_.push_back(key);
    candidate.candidateKeys_.push_back(key);
}

void TriggerPass::eraseCandidate(detail::TriggerPair& pair) {
    for (Collider2D* c : {pair.a, pair.b}) {
        --c->candidateCount_;
        std::vector<std::uint64_t>& keys = c->candidateKeys_;
        const auto at = std::find(keys.begin(), keys.end(), pair.key);
        assert(at != keys.end());
        *at = keys.back();
        keys.pop_back();
    }
    candidates_.erase(pair);
}

void TriggerPass::drop(Collider2D& collider, std::vector<detail::PhysicsMessage>& out) {
    // Every overlapping pair is also a candidate, so the collider's own candidate keys name all its pairs:
    // the work is its own pairs', not the tables'. The leaves go out in the table's order, as found.
    dropped_.clear();
    if (collider.pairCount_ > 0) {
        for (const std::uint64_t key : collider.candidateKeys_) {
            if (detail::TriggerPair* p = current_->find(key)) dropped_.push_back(p);
        }
        std::sort(dropped_.begin(), dropped_.end());
    }
    for (detail::TriggerPair* p : dropped_) {
        if (p->entered) out.push_back(message(Kind::TriggerExit, *p->a, *p->b, p->key));
        --p->a->pairCount_;
        --p->b->pairCount_;
        current_->erase(*p);
    }
    assert(collider.pairCount_ == 0);
    while (!collider.candidateKeys_.empty()) {
        detail::TriggerPair* p = candidates_.find(collider.candidateKeys_.back());
        assert(p);
        eraseCandidate(*p);
    }
}

}  // namespace tenacts
