// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Vec2.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsMessage.h"
#include "platform/physics/RaycastHit2D.h"

class b2Body;
class b2Fixture;
class b2World;

namespace tenacts {

enum class BodyType;
class Collider2D;
class ContactRecorder;
class Rigidbody2D;
class TriggerPass;

/// The 2D physics of one Engine, on Box2D (1 world unit = 1 m). Created on first use and owned by the
/// engine, which calls step() from its frame loop. Each step: transforms to bodies, the Box2D step, bodies
/// to transforms, contacts and trigger pairs, then the messages (after the Box2D step, never inside it).
class PhysicsWorld final : public PhysicsStepper {
public:
    /// The world of `engine`, made and handed to engine.setPhysics() on first use.
    static PhysicsWorld& of(Engine& engine);
    /// The world of the running engine.
    static PhysicsWorld& current();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Called by Engine::step only: advances by `seconds` and delivers the step's messages.
    void step(float seconds) override;

    /// Units per second², default (0, -9.81).
    Vec2 gravity() const;
    /// Units per second²; wakes every body.
    void setGravity(Vec2 g);
    /// Box2D solver iterations per step.
    int velocityIterations = 8;
    int positionIterations = 3;

    /// Benchmarks only: while on, each step records the wall time of its phases and ray casts add up the
    /// time spent in Box2D's tree. Off by default, so that the game's steps read no clock.
    void setMeasuring(bool on) { measuring_ = on; }
    /// Seconds of wall time spent in each phase of the last measured step (never game logic).
    struct StepTimings {
        double toBodies = 0.0;
        double solver = 0.0;  // b2World::Step alone
        double toTransforms = 0.0;
        double triggers = 0.0;        // the trigger pass and the collision records turned into messages
        double triggerQueries = 0.0;  // of which Box2D's broad-phase queries (its tree walks) for the pass
        double messages = 0.0;        // delivering them to components
    };
    const StepTimings& lastStepTimings() const { return timings_; }
    /// Time spent inside Box2D (its steps and its ray casts) while measuring, since the last call.
    struct Box2DWork {
        double seconds = 0.0;
        long calls = 0;  // timed calls, each of which carries about one clock read of overhead
    };
    Box2DWork takeBox2DWork() { return std::exchange(box2dWork_, {}); }
    /// Trigger pairs overlapping after the last step.
    std::size_t triggerPairCount() const;
    /// Rigid bodies and colliders in the world now.
    std::size_t bodyCount() const { return bodies_.size(); }
    std::size_t colliderCount() const { return colliders_.size(); }

    // The queries behind Physics2D (see there for the rules).
    RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) const;
    std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask) const;
    Collider2D* overlapPoint(Vec2 p, LayerMask mask, bool includeTriggers) const;
    /// The oldest collider overlapping a world-space outline, or null; with `all`, every one, oldest first.
    Collider2D* overlapShape(const detail::ColliderShape& shape, LayerMask mask, bool includeTriggers,
                             std::vector<Collider2D*>* all) const;

    /// The registration order of a collider (ties in queries go to the older one).
    static std::uint32_t ageOf(const Collider2D& c);

private:
    friend class Collider2D;
    friend class Rigidbody2D;

    explicit PhysicsWorld(Engine& engine);

    // Membership, from the components' onEnable and onDisable.
    void addBody(Rigidbody2D& rb);
    void removeBody(Rigidbody2D& rb);
    void addCollider(Collider2D& c);
    void removeCollider(Collider2D& c);
    void setBodyType(Rigidbody2D& rb, BodyType type);

    /// Puts the collider on the body it belongs to now (or its own static body), building its fixture.
    void attach(Collider2D& c);
    void detach(Collider2D& c);
    /// Builds the fixture on `body`, whose frame is the pose `frame` of `frameTransform`.
    void buildFixture(Collider2D& c, b2Body& body, const Transform& frameTransform,
                      const detail::Pose2D& frame);
    void applyMass(Rigidbody2D& rb);

    // The phases of a step.
    void pushTransforms(float seconds);
    void refreshCollider(Collider2D& c);
    /// The refresh's first checks for the sole collider on a body's own object, made in the body's pass
    /// (`t` its transform, stamp as it stands): true when the refresh would find nothing to do, the stamp
    /// kept as the refresh would keep it.
    static bool unchangedOnBody(const Rigidbody2D& rb, Collider2D& c, std::uint64_t stamp);
    /// Keeps each body's sole collider on its own object as its fixtures come and go.
    void fixtureMade(Collider2D& c);
    void fixtureGone(Collider2D& c);
    /// True when all that changed `c`'s transform since its last check (which found `stamp` now) is its
    /// body's last step sliding it, the collider sitting on the body's own object.
    static bool slidOnly(const Collider2D& c, std::uint64_t stamp);
    /// Which of a body's lines a pass over bodies_ reads (see Rigidbody2D's layout).
    enum class BodyLines { Pushed, Pulled };
    /// Asks the cache for what the loops over bodies_ and colliders_ read at entry `i` a few entries on
    /// (always inline, see Prefetch.h); the push also asks for its sole collider's checked line.
    [[gnu::always_inline]] inline void prefetchBody(std::size_t i, BodyLines lines) const;
    [[gnu::always_inline]] inline void prefetchCollider(std::size_t i) const;
    void pullTransforms();
    void recordCollisions();
    /// Delivers queued messages; re-entrant calls (from a handler) leave them to the running loop.
    void deliver();
    void deliverOne(detail::PhysicsMessage& m);
    void addBox2DWork(double seconds) const {
        if (!measuring_) return;
        box2dWork_.seconds += seconds;
        ++box2dWork_.calls;
    }

    Engine& engine_;
    std::unique_ptr<ContactRecorder> contacts_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<TriggerPass> triggers_;
    // Raw pointers: each component is listed from its onEnable to its onDisable, so none outlives its entry.
    std::vector<Rigidbody2D*> bodies_;
    // Each body's transform, by the same index: the step's passes reach it without the component's line
    // that holds its object link (the transform lives as long as the body's object, so never dangles).
    std::vector<Transform*> bodyTransforms_;
    std::vector<Collider2D*> colliders_;
    // By the same index: set by the body pass for a collider it found unchanged, so that the colliders'
    // pass passes over it without reading it (cleared as it does).
    std::vector<std::uint8_t> checkedOnBody_;
    std::vector<Collider2D*> scratch_;
    mutable std::vector<b2Fixture*> found_;  // broad-phase answers of the query under way
    std::vector<detail::PhysicsMessage> queue_;
    std::uint32_t nextColliderId_ = 1;
    std::uint32_t layersRevision_ = 0;
    std::uint32_t objectLayersRevision_ = 0;  // GameObject::layerRevision() at the last step
    int triggerCount_ = 0;                    // fixtures that are triggers
    bool delivering_ = false;
    bool stepping_ = false;  // inside b2World::Step: nothing may be made or removed
    bool measuring_ = false;
    StepTimings timings_;
    mutable Box2DWork box2dWork_;
};

}  // namespace tenacts
