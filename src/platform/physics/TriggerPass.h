// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/PairTable.h"
#include "platform/physics/PhysicsMessage.h"
#include "platform/physics/ShapeOverlap.h"

class b2BroadPhase;
class b2Fixture;

namespace tenacts {

class Collider2D;

/// Finds the trigger pairs of each physics step on Box2D's broad phase and turns the change since the last
/// step into enter, stay and exit messages. A pair reports when one collider is a trigger, their layers
/// interact and at least one moves with a Rigidbody2D (of any type). Box2D's own contacts cannot serve, as
/// it never pairs two bodies that are not dynamic; so the pass keeps candidate pairs the way Box2D keeps
/// its contacts: a collider queries the broad phase only when its enlarged box there has moved, and a
/// candidate lasts while the two enlarged boxes overlap. Each step then tests the candidates that moved.
/// Internal.
class TriggerPass {
public:
    /// One pass over the registered colliders, after the step moved them: fills `out` with this step's
    /// messages and keeps the pairs for the next step.
    void run(const b2BroadPhase& broadPhase, const std::vector<Collider2D*>& colliders, int triggerCount,
             std::vector<detail::PhysicsMessage>& out, bool measuring = false);
    /// Benchmarks: seconds the last measured run spent in Box2D's broad-phase queries.
    double lastQuerySeconds() const { return querySeconds_; }

    /// The number the next run() takes: a body marked with it has moved since the last run.
    std::uint32_t nextPass() const { return stamp_ + 1; }
    /// The overlapping pairs as they stand now (messages look their pair up before delivery).
    detail::PairTable& current() { return *current_; }
    /// Forgets every pair of `collider` (it is leaving the world), adding an exit message to `out` for
    /// each overlapping pair whose enter has gone out.
    void drop(Collider2D& collider, std::vector<detail::PhysicsMessage>& out);

    /// A message for a trigger pair, with the objects of the bodies where they differ from the colliders'.
    static detail::PhysicsMessage message(detail::PhysicsMessage::Kind kind, Collider2D& a, Collider2D& b,
                                          std::uint64_t key);
    /// Where the fixture sits in the broad phase (read once, when it is made).
    static int proxyOf(const b2Fixture& fixture);
    /// The collider answers for its fixture's broad-phase entry from when the fixture is made (bind) until
    /// just before it is destroyed (unbind), so that query answers need not be traced back through Box2D.
    void bind(Collider2D& collider);
    void unbind(const Collider2D& collider);

    /// Broad-phase callback: only keeps the answer, so that the queries are Box2D's work alone.
    bool QueryCallback(int proxyId);

private:
    static bool mayPair(const Collider2D& a, const Collider2D& b);
    static bool boxesOverlap(const Collider2D& a, const Collider2D& b);
    void considerCandidate(Collider2D& self, Collider2D& candidate);
    void eraseCandidate(detail::TriggerPair& pair);
    // The prefetch helpers are always inline (see Prefetch.h).
    /// Asks the cache for what testing candidate `i` reads, a few candidates ahead.
    [[gnu::always_inline]] inline void prefetchCandidate(std::size_t i) const;
    /// Asks the cache for the two lines of a collider (or nothing for null) that a pair test reads.
    [[gnu::always_inline]] static inline void prefetchPairLines(const Collider2D* c);
    /// Asks the cache for what making the message of current pair `i` reads, a few pairs ahead.
    [[gnu::always_inline]] inline void prefetchMessage(std::size_t i) const;

    detail::PairTable candidates_;
    detail::PairTable overlaps_[2];
    detail::PairTable* current_ = &overlaps_[0];
    detail::PairTable* previous_ = &overlaps_[1];
    std::vector<Collider2D*> queryList_;
    std::vector<Collider2D*> byProxy_;           // by broad-phase entry: the collider whose fixture holds it
    std::vector<int> found_;                     // the broad phase's answers (entries), query after query
    std::vector<std::size_t> foundEnds_;         // where each query's answers end in found_
    std::vector<detail::TriggerPair*> dropped_;  // the overlapping pairs of the collider being dropped
    std::uint32_t stamp_ = 0;
    double querySeconds_ = 0.0;
};

}  // namespace tenacts
