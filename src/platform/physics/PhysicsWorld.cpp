// SPDX-License-Identifier: MIT
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/Mathf.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/ContactRecorder.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Prefetch.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/ShapeOverlap.h"
#include "platform/physics/Stopwatch.h"
#include "platform/physics/TriggerPass.h"

namespace tenacts {
namespace {

using detail::ColliderShape;
using detail::PhysicsMessage;
using detail::Pose2D;
using detail::Stopwatch;
using Kind = PhysicsMessage::Kind;

constexpr float kMinHalf = 0.001f;     // world units: the smallest half side or radius a fixture gets
constexpr float kWeldHalf = 0.003f;    // world units: Box2D welds polygon corners closer than this
constexpr float kMaxRayLength = 1e5f;  // world units: longer rays are cut, as Box2D's tree needs finite ones
constexpr float kMinMass = 1e-4f;      // kilograms

b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 toVec(const b2Vec2& v) {
    return {v.x, v.y};
}
float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

b2BodyType toB2(BodyType t) {
    switch (t) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

/// `v` with the frozen axes of `constraints` set to 0.
Vec2 held(Vec2 v, int constraints) {
    if (constraints & Constraints2D::FreezePositionX) v.x = 0.0f;
    if (constraints & Constraints2D::FreezePositionY) v.y = 0.0f;
    return v;
}

// The position freezes among `constraints`, all that the pull holds.
std::uint8_t heldAxesOf(int constraints) {
    return static_cast<std::uint8_t>(constraints &
                                     (Constraints2D::FreezePositionX | Constraints2D::FreezePositionY));
}

Rigidbody2D* bodyOf(b2Body& body) {
    return reinterpret_cast<Rigidbody2D*>(body.GetUserData().pointer);
}

/// The Box2D shape of an outline given in its body's frame.
const b2Shape& makeShape(const ColliderShape& s, b2PolygonShape& poly, b2CircleShape& circle) {
    const b2Vec2 center = toB2(s.center);
    if (s.circle) {
        circle.m_p = center;
        circle.m_radius = std::max(s.radius, kMinHalf);
        return circle;
    }
    Vec2 u = s.halfU;
    Vec2 v = s.halfV;
    float lu = u.length();
    float lv = v.length();
    if (lu < kMinHalf && lv < kMinHalf) {
        poly.SetAsBox(kMinHalf, kMinHalf, center, 0.0f);
        return poly;
    }
    if (lu < kMinHalf) {
        u = Vec2{v.y, -v.x} * (kMinHalf / lv);
        lu = kMinHalf;
    }
    if (lv < kMinHalf) {
        v = Vec2{-u.y, u.x} * (kMinHalf / lu);
        lv = kMinHalf;
    }
    const float angle = std::atan2(u.y, u.x);
    if (std::abs(u.dot(v)) <= 1e-3f * lu * lv) {
        poly.SetAsBox(lu, lv, center, angle);  // a true rectangle, the usual case
        return poly;
    }
    if (std::abs(cross(u, v)) < 1e-3f * lu * lv) {
        poly.SetAsBox(lu, kMinHalf, center, angle);  // squashed flat
        return poly;
    }
    // Skewed by a non-uniform scale under a turned parent: a parallelogram.
    if (lu < kWeldHalf) u = u * (kWeldHalf / lu);
    if (lv < kWeldHalf) v = v * (kWeldHalf / lv);
    const Vec2 c = s.center;
    const b2Vec2 corners[4] = {toB2(c - u - v), toB2(c + u - v), toB2(c + u + v), toB2(c - u + v)};
    poly.Set(corners, 4);
    return poly;
}

/// Every engine's world, so that of() finds it again; an entry lives exactly as long as its world.
std::vector<std::pair<const Engine*, PhysicsWorld*>>& worlds() {
    static std::vector<std::pair<const Engine*, PhysicsWorld*>> list;
    return list;
}

Moment momentOf(Kind kind) {
    switch (kind) {
        case Kind::TriggerEnter:
            return Moment::TriggerEnter;
        case Kind::TriggerStay:
            return Moment::TriggerStay;
        case Kind::TriggerExit:
            return Moment::TriggerExit;
        case Kind::CollisionBegin:
            break;
    }
    return Moment::CollisionBegin;
}

/// Calls a trigger or collision moment on every active, enabled component of an object that overrides it.
void notify(GameObject& go, Kind kind, Collider2D& other, const Collision2D* collision) {
    const Moment moment = momentOf(kind);
    // Most objects a message reaches (projectiles, walls) have nobody listening: spare the walk.
    if (!go.mayHear(moment)) return;
    const auto& components = go.components();
    // By index: a handler may add components, which land at the end.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->overrides(moment) || !c->isActiveAndEnabled()) continue;
        switch (kind) {
            case Kind::TriggerEnter:
                c->onTriggerEnter(other);
                break;
            case Kind::TriggerStay:
                c->onTriggerStay(other);
                break;
            case Kind::TriggerExit:
                c->onTriggerExit(other);
                break;
            case Kind::CollisionBegin:
                c->onCollisionBegin(*collision);
                break;
        }
    }
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      contacts_(std::make_unique<ContactRecorder>()),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      triggers_(std::make_unique<TriggerPass>()),
      layersRevision_(Layers::revision()) {
    world_->SetContactFilter(contacts_.get());
    world_->SetContactListener(contacts_.get());
    worlds().emplace_back(&engine_, this);
}

PhysicsWorld::~PhysicsWorld() {
    std::erase_if(worlds(), [this](const auto& entry) { return entry.second == this; });
    // Components that outlive the world (the engine clears its objects first, so normally none) forget it.
    for (Rigidbody2D* rb : bodies_) {
        rb->world_ = nullptr;
        rb->body_ = nullptr;
    }
    for (Collider2D* c : colliders_) {
        c->world_ = nullptr;
        c->fixture_ = nullptr;
        c->carrier_ = nullptr;
        c->carrierBody_ = nullptr;
        c->ownBody_ = nullptr;
        c->attached_ = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::of(Engine& engine) {
    for (const auto& [owner, world] : worlds()) {
        if (owner == &engine) return *world;
    }
    auto made = std::unique_ptr<PhysicsWorld>(new PhysicsWorld(engine));
    PhysicsWorld& world = *made;
    engine.setPhysics(std::move(made));
    return world;
}

PhysicsWorld& PhysicsWorld::current() {
    return of(Engine::current());
}

Vec2 PhysicsWorld::gravity() const {
    return toVec(world_->GetGravity());
}

void PhysicsWorld::setGravity(Vec2 g) {
    world_->SetGravity(toB2(g));
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

std::size_t PhysicsWorld::triggerPairCount() const {
    return triggers_->current().liveCount();
}

// ---- The step -------------------------------------------------------------------------------------------

void PhysicsWorld::step(float seconds) {
    Stopwatch clock(measuring_);

    // 1. Transforms to bodies: teleports, changed fields and shapes, moves, forces, frozen axes.
    pushTransforms(seconds);
    const double toBodies = clock.lap();

    // 2. The Box2D step. Its contact listener only records; nothing is made or removed meanwhile.
    stepping_ = true;
    world_->Step(seconds, velocityIterations, positionIterations);
    stepping_ = false;
    const double solver = clock.lap();

    // 3. Bodies to transforms, holding frozen axes where they were.
    pullTransforms();
    const double toTransforms = clock.lap();

    // 4. Contacts: the trigger pairs of our own pass, then the solid contacts Box2D began.
    triggers_->run(world_->GetContactManager().m_broadPhase, colliders_, triggerCount_, queue_, measuring_);
    recordCollisions();
    const double triggers = clock.lap();

    // 5. Messages (routines waiting for the step are resumed by the engine right after).
    deliver();
    const double messages = clock.lap();

    if (!measuring_) return;
    timings_ = {toBodies, solver, toTransforms, triggers, triggers_->lastQuerySeconds(), messages};
    addBox2DWork(solver);
}

void PhysicsWorld::pushTransforms(float seconds) {
    // The body pass checks its sole collider only while no layer has changed: it leaves the layer out.
    bool checkOnBodies = true;
    if (const std::uint32_t revision = Layers::revision(); revision != layersRevision_) {
        layersRevision_ = revision;
        for (Collider2D* c : colliders_) c->appliedLayer_ = -1;  // refiltered below
        checkOnBodies = false;
    }
    if (const std::uint32_t revision = GameObject::layerRevision(); revision != objectLayersRevision_) {
        objectLayersRevision_ = revision;
        checkOnBodies = false;
    }
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        prefetchBody(i, BodyLines::Pushed);
        Rigidbody2D& rb = *bodies_[i];
        b2Body& b = *rb.body_;
        if (rb.bodyType != rb.appliedType_) setBodyType(rb, rb.bodyType);
        if (rb.gravityScale != rb.appliedGravityScale_) {
            b.SetGravityScale(rb.gravityScale);
            rb.appliedGravityScale_ = rb.gravityScale;
        }
        if (rb.linearDrag != rb.appliedDrag_) {
            b.SetLinearDamping(std::max(0.0f, rb.linearDrag));
            rb.appliedDrag_ = rb.linearDrag;
        }
        if (rb.constraints != rb.appliedConstraints_) {
            b.SetFixedRotation((rb.constraints & Constraints2D::FreezeRotation) != 0);
            rb.appliedConstraints_ = rb.constraints;
            rb.heldAxes_ = heldAxesOf(rb.constraints);
            rb.massDirty_ = true;  // Box2D recomputes the mass when rotation is fixed or freed
        }
        if (rb.mass != rb.appliedMass_) rb.massDirty_ = true;
        if (rb.massDirty_) applyMass(rb);

        // Game code that set the transform since the last step teleports the body. A transform untouched
        // since its pose was taken still has that pose.
        Transform& t = *bodyTransforms_[i];
        if (const std::uint64_t stamp = t.changeStamp(); stamp != rb.syncedStamp_) {
            const Pose2D pose = Pose2D::of(t);
            rb.slidFrom_ = detail::kUnchecked;  // moved by game code: its colliders check their outlines
            if (!(pose == rb.syncedPose_)) {
                b.SetTransform(toB2(pose.position), pose.angle);
                b.SetAwake(true);
                rb.syncedPose_ = pose;
                rb.movedPass_ = triggers_->nextPass();
            }
            rb.syncedStamp_ = stamp;
        }
        const int constraints = rb.constraints;
        if (rb.pendingMove_) {
            const Vec2 target = *rb.pendingMove_;
            rb.pendingMove_.reset();
            const bool tooFar = (target - toVec(b.GetPosition())).length() > 0.9f * b2_maxTranslation;
            if (b.GetType() == b2_staticBody || tooFar || !(seconds > 0.0f)) {
                // Box2D caps a step's travel, so a long move is a teleport, as is any move of a static body.
                b.SetTransform(toB2(target), b.GetAngle());
                b.SetAwake(true);
                t.setPosition({target.x, target.y, t.position().z});
                checkOnBodies = false;  // the bodies checked before may sit below this one
                rb.syncedPose_ = Pose2D::of(t);
                rb.syncedStamp_ = t.changeStamp();
                rb.slidFrom_ = detail::kUnchecked;
                rb.movedPass_ = triggers_->nextPass();
            } else {
                // The velocity that lands it there; the one it had comes back after the step.
                rb.velocityBeforeMove_ = toVec(b.GetLinearVelocity());
                rb.moving_ = true;
                b.SetLinearVelocity(toB2((target - toVec(b.GetPosition())) / seconds));
                b.SetAwake(true);
            }
        }
        if (rb.pendingForce_ != Vec2{}) {
            const Vec2 force = held(rb.pendingForce_, constraints);
            rb.pendingForce_ = {};
            if (force != Vec2{}) b.ApplyForceToCenter(toB2(force), true);
        }
        if (constraints & (Constraints2D::FreezePositionX | Constraints2D::FreezePositionY)) {
            b.SetLinearVelocity(toB2(held(toVec(b.GetLinearVelocity()), constraints)));
        }
        rb.positionBeforeStep_ = toVec(b.GetPosition());
        rb.angleBeforeStep_ = b.GetAngle();
        assert(rb.soleCollider_ == Rigidbody2D::kNoCollider ||
               (rb.soleCollider_ < colliders_.size() && colliders_[rb.soleCollider_]->carrierBody_ == &rb));
        if (checkOnBodies && rb.soleCollider_ != Rigidbody2D::kNoCollider &&
            unchangedOnBody(rb, *colliders_[rb.soleCollider_], t.changeStamp())) {
            checkedOnBody_[rb.soleCollider_] = 1;
        }
    }
    // By index: attaching a waiting collider never adds or removes entries, but keep it plain. A teleport
    // by movePosition above may have moved what a body checked before it: then every collider is refreshed.
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        if (checkedOnBody_[i]) {
            checkedOnBody_[i] = 0;
            if (checkOnBodies) continue;
        }
        prefetchCollider(i);
        refreshCollider(*colliders_[i]);
    }
}

bool PhysicsWorld::unchangedOnBody(const Rigidbody2D& rb, Collider2D& c, std::uint64_t stamp) {
    // What refreshCollider checks first, read from the collider's line of authored fields alone; the layer
    // is left to the caller (unchanged while no object's layer has changed since the last step). Being the
    // body's sole collider on its own object, it has a fixture on this body, and a new parent cannot give
    // it another: it moves the stamp, which sends the collider to the full refresh.
    assert(c.fixture_ && c.carrierBody_ == &rb && c.onBodyObject_ && c.checkedTrigger_ == c.appliedTrigger_);
    if (!c.outlineAsChecked() || c.isTrigger != c.checkedTrigger_) return false;
    const bool slid = rb.slidFrom_ != detail::kUnchecked && c.checkedStamp_ == rb.slidFrom_ &&
                      stamp == rb.syncedStamp_;  // slidOnly, with what the body's sole collider implies
    if (stamp != c.checkedStamp_ && !slid) return false;
    if (c.friction != c.appliedFriction_ || c.bounciness != c.appliedBounciness_) return false;
    c.checkedStamp_ = stamp;
    return true;
}

void PhysicsWorld::fixtureMade(Collider2D& c) {
    Rigidbody2D* rb = c.carrierBody_;
    if (!rb || !c.onBodyObject_) return;
    ++rb->ownColliders_;
    rb->soleCollider_ = rb->ownColliders_ == 1 ? c.index_ : Rigidbody2D::kNoCollider;
}

void PhysicsWorld::fixtureGone(Collider2D& c) {
    Rigidbody2D* rb = c.carrierBody_;
    if (!rb || !c.onBodyObject_) return;
    c.onBodyObject_ = false;
    rb->soleCollider_ = Rigidbody2D::kNoCollider;
    if (--rb->ownColliders_ != 1) return;
    // One left: find it among the body's fixtures (a rare change).
    for (b2Fixture* f = rb->body_->GetFixtureList(); f; f = f->GetNext()) {
        const Collider2D* other = colliderOf(*f);
        if (other != &c && other->onBodyObject_) rb->soleCollider_ = other->index_;
    }
}

void PhysicsWorld::prefetchBody(std::size_t i, BodyLines lines) const {
    // Two stages: the record's lines that the pass reads first, then (once they have come) the Box2D body
    // and the object it points at.
    using detail::kPrefetchAhead;
    if (i + 2 * kPrefetchAhead < bodies_.size()) {
        const Rigidbody2D& far = *bodies_[i + 2 * kPrefetchAhead];
        if (lines == BodyLines::Pushed) {
            detail::prefetch(&far.bodyType, 128);
        } else {
            detail::prefetch(&far.body_, 64);
        }
    }
    if (i + kPrefetchAhead >= bodies_.size()) return;
    const Rigidbody2D& next = *bodies_[i + kPrefetchAhead];
    detail::prefetch(next.body_);
    // Both read the transform's first line: the push its change stamp, the pull the position beside it.
    detail::prefetch(bodyTransforms_[i + kPrefetchAhead], 1);
    // The push checks its sole collider's line (the pull reads none of the collider).
    if (lines == BodyLines::Pushed && next.soleCollider_ < colliders_.size())
        detail::prefetch(&colliders_[next.soleCollider_]->isTrigger, 1);
}

void PhysicsWorld::prefetchCollider(std::size_t i) const {
    using detail::kPrefetchAhead;
    // The shape's own fields (a box's size, a circle's radius) follow the base.
    if (i + 2 * kPrefetchAhead < colliders_.size())
        detail::prefetch(colliders_[i + 2 * kPrefetchAhead], sizeof(Collider2D) + 16);
    if (i + kPrefetchAhead >= colliders_.size()) return;
    const Collider2D& next = *colliders_[i + kPrefetchAhead];
    detail::prefetch(&next.gameObject());
    detail::prefetch(next.carrierBody_);
}

void PhysicsWorld::refreshCollider(Collider2D& c) {
    if (!c.fixture_) {
        attach(c);  // still waiting for its body, or the body has come since
        return;
    }
    if (const Transform* parent = c.transform().parent(); parent != c.attachedParent_) {
        c.attachedParent_ = parent;
        if (c.findBody() != c.attached_.get()) {
            attach(c);  // moved under another body, or out from under one
            return;
        }
    }
    // The pose and the shape depend only on the transforms up to the root (the body's among them) and the
    // collider's own outline: while neither has changed, this step would find what the last one found.
    const std::uint64_t stamp = c.transform().changeStamp();
    const bool outlineAsChecked = c.outlineAsChecked() && c.isTrigger == c.appliedTrigger_;
    if (!outlineAsChecked || (stamp != c.checkedStamp_ && !slidOnly(c, stamp))) {
        Rigidbody2D* rb = c.carrierBody_;  // the attached body, which holds the fixture
        Pose2D frame;
        const Transform& frameTransform = rb ? rb->transform() : c.transform();
        if (rb) {
            frame = rb->syncedPose_;
        } else {
            // A static collider follows its transform.
            frame = Pose2D::of(c.transform());
            if (!(frame == c.ownPose_)) {
                c.ownBody_->SetTransform(toB2(frame.position), frame.angle);
                c.ownPose_ = frame;
                c.needsQuery_ = true;
            }
        }
        if (c.isTrigger != c.appliedTrigger_ ||
            !c.shapeKey(frameTransform, frame.angle).matches(c.appliedKey_)) {
            b2Body& body = *c.fixture_->GetBody();
            if (c.appliedTrigger_) --triggerCount_;
            triggers_->unbind(c);
            fixtureGone(c);
            body.DestroyFixture(c.fixture_);
            c.fixture_ = nullptr;
            c.carrier_ = nullptr;
            c.carrierBody_ = nullptr;
            buildFixture(c, body, frameTransform, frame);
            if (rb) applyMass(*rb);
            return;
        }
        c.keepOutlineChecked();
    }
    c.checkedStamp_ = stamp;
    if (const int layer = c.gameObject().layer(); layer != c.appliedLayer_) {
        const bool named = layer >= 0 && layer < 32;
        c.category_ = named ? 1u << layer : 0u;
        c.collidesWith_ = Layers::collisionMaskOf(layer).bits;
        c.appliedLayer_ = layer;
        c.fixture_->Refilter();
        c.needsQuery_ = true;
    }
    if (c.friction != c.appliedFriction_) {
        c.fixture_->SetFriction(std::max(0.0f, c.friction));
        c.appliedFriction_ = c.friction;
    }
    if (c.bounciness != c.appliedBounciness_) {
        c.fixture_->SetRestitution(Mathf::clamp01(c.bounciness));
        c.appliedBounciness_ = c.bounciness;
    }
}

bool PhysicsWorld::slidOnly(const Collider2D& c, std::uint64_t stamp) {
    // The outline in the body's frame rests on the collider's own fields, the body's scale and its tilt
    // out of the plane: a slide changes none of them. Colliders on children rest on more; they are checked.
    const Rigidbody2D* rb = c.carrierBody_;
    return rb && rb->slidFrom_ != detail::kUnchecked && c.checkedStamp_ == rb->slidFrom_ &&
           stamp == rb->syncedStamp_ && c.onBodyObject_;
}

void PhysicsWorld::pullTransforms() {
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        prefetchBody(i, BodyLines::Pulled);
        Rigidbody2D& rb = *bodies_[i];
        b2Body& b = *rb.body_;
        // No game code runs during the Box2D step: the freezes are still those the push applied.
        const int heldAxes = rb.heldAxes_;
        if (rb.moving_) {
            rb.moving_ = false;
            b.SetLinearVelocity(toB2(held(rb.velocityBeforeMove_, heldAxes)));
        }
        if (b.GetType() == b2_staticBody) continue;
        b2Vec2 p = b.GetPosition();
        const float angle = b.GetAngle();
        if (heldAxes) {
            // Box2D has no switch for these: put the frozen coordinates back exactly, and keep them still.
            b2Vec2 hold = p;
            if (heldAxes & Constraints2D::FreezePositionX) hold.x = rb.positionBeforeStep_.x;
            if (heldAxes & Constraints2D::FreezePositionY) hold.y = rb.positionBeforeStep_.y;
            if (hold != p) {
                b.SetTransform(hold, angle);
                p = hold;
                rb.movedPass_ = triggers_->nextPass();  // Box2D's broad phase saw it move and come back
            }
            b.SetLinearVelocity(toB2(held(toVec(b.GetLinearVelocity()), heldAxes)));
        }
        if (toVec(p) == rb.positionBeforeStep_ && angle == rb.angleBeforeStep_) continue;
        rb.movedPass_ = triggers_->nextPass();
        Transform& t = *bodyTransforms_[i];
        const bool turned = angle != rb.angleBeforeStep_;
        const std::uint64_t before = t.changeStamp();
        rb.slidFrom_ = turned ? detail::kUnchecked : before;
        t.setPosition({p.x, p.y, t.position().z});
        // Turn by the step's change only, so that flips and tilts out of the plane survive.
        if (turned) {
            t.setRotation(Quat::fromZ((angle - rb.angleBeforeStep_) * Mathf::kRad2Deg) * t.rotation());
        }
        if (!turned && !t.parent() && before == rb.syncedStamp_) {
            // A root slid from the pose last taken: its position is exactly the one just set, and its turn
            // is the one taken, so the pose is known without reading the rotation.
            rb.syncedPose_.position = {p.x, p.y};
        } else {
            rb.syncedPose_ = Pose2D::of(t);
        }
        rb.syncedStamp_ = t.changeStamp();
    }
}

void PhysicsWorld::recordCollisions() {
    for (const ContactRecorder::Begin& begin : contacts_->begins()) {
        PhysicsMessage m;
        m.kind = Kind::CollisionBegin;
        m.a = begin.a;
        m.b = begin.b;
        m.bodyObjectA = begin.a->bodyObject();
        m.bodyObjectB = begin.b->bodyObject();
        m.point = begin.point;
        m.normal = begin.normal;
        m.velocityA = begin.velocityA;
        m.velocityB = begin.velocityB;
        queue_.push_back(std::move(m));
    }
    contacts_->begins().clear();
}

void PhysicsWorld::deliver() {
    if (delivering_) return;  // the running loop below takes what a handler queued
    delivering_ = true;
    struct Done {
        PhysicsWorld& w;
        ~Done() {
            w.queue_.clear();
            w.delivering_ = false;
        }
    } done{*this};
    // By index: handlers that disable colliders queue leaves behind the messages already waiting.
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        PhysicsMessage m = std::move(queue_[i]);
        deliverOne(m);
    }
}

void PhysicsWorld::deliverOne(PhysicsMessage& m) {
    Collider2D* a = m.a.get();
    Collider2D* b = m.b.get();
    if (!a || !b) return;
    switch (m.kind) {
        case Kind::TriggerEnter: {
            // A pair dropped since it was found (a collider disabled by an earlier handler) stays silent.
            detail::TriggerPair* pair = triggers_->current().find(m.key);
            if (!pair || pair->entered) return;
            pair->entered = true;
            break;
        }
        case Kind::TriggerStay:
            if (!triggers_->current().find(m.key)) return;
            break;
        case Kind::TriggerExit:
            break;
        case Kind::CollisionBegin:
            if (!a->world_ || !b->world_) return;
            break;
    }
    // Once under way a message reaches every receiver, whatever the handlers switch off meanwhile.
    if (m.kind != Kind::CollisionBegin) {
        notify(a->gameObject(), m.kind, *b, nullptr);
        if (GameObject* body = m.bodyObjectA.get()) notify(*body, m.kind, *b, nullptr);
        notify(b->gameObject(), m.kind, *a, nullptr);
        if (GameObject* body = m.bodyObjectB.get()) notify(*body, m.kind, *a, nullptr);
        return;
    }
    Collision2D seenByA{b, a, b->attached_.get(), m.point, -m.normal, m.velocityB - m.velocityA};
    notify(a->gameObject(), m.kind, *b, &seenByA);
    if (GameObject* body = m.bodyObjectA.get()) notify(*body, m.kind, *b, &seenByA);
    Collision2D seenByB{a, b, a->attached_.get(), m.point, m.normal, m.velocityA - m.velocityB};
    notify(b->gameObject(), m.kind, *a, &seenByB);
    if (GameObject* body = m.bodyObjectB.get()) notify(*body, m.kind, *a, &seenByB);
}

// ---- Membership -----------------------------------------------------------------------------------------

void PhysicsWorld::addBody(Rigidbody2D& rb) {
    assert(!stepping_ && "bodies cannot enter the world during the Box2D step");
    const Pose2D pose = Pose2D::of(rb.transform());
    b2BodyDef def;
    def.type = toB2(rb.bodyType);
    def.position = toB2(pose.position);
    def.angle = pose.angle;
    def.linearVelocity = toB2(held(rb.pendingVelocity_, rb.constraints));
    def.angularVelocity = (rb.constraints & Constraints2D::FreezeRotation)
                              ? 0.0f
                              : rb.pendingAngularVelocity_ * Mathf::kDeg2Rad;
    def.gravityScale = rb.gravityScale;
    def.linearDamping = std::max(0.0f, rb.linearDrag);
    def.fixedRotation = (rb.constraints & Constraints2D::FreezeRotation) != 0;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
    rb.body_ = world_->CreateBody(&def);
    rb.world_ = this;
    rb.index_ = bodies_.size();
    bodies_.push_back(&rb);
    bodyTransforms_.push_back(&rb.transform());
    rb.appliedType_ = rb.bodyType;
    rb.appliedGravityScale_ = rb.gravityScale;
    rb.appliedDrag_ = rb.linearDrag;
    rb.appliedConstraints_ = rb.constraints;
    rb.heldAxes_ = heldAxesOf(rb.constraints);
    rb.syncedPose_ = pose;
    rb.syncedStamp_ = rb.transform().changeStamp();
    rb.slidFrom_ = detail::kUnchecked;
    rb.positionBeforeStep_ = pose.position;
    rb.angleBeforeStep_ = pose.angle;
    rb.movedPass_ = triggers_->nextPass();
    rb.moving_ = false;

    // The colliders below that belong to this body now: waiting ones, and static ones or those of an outer
    // body.
    for (Collider2D* c : rb.gameObject().getComponentsInChildren<Collider2D>()) {
        if (c->world_ == this && c->findBody() == &rb) attach(*c);
    }
    applyMass(rb);
    if (rb.pendingImpulse_ != Vec2{}) {
        rb.body_->ApplyLinearImpulseToCenter(toB2(held(rb.pendingImpulse_, rb.constraints)), true);
        rb.pendingImpulse_ = {};
    }
}

void PhysicsWorld::removeBody(Rigidbody2D& rb) {
    assert(!stepping_ && "bodies cannot leave the world during the Box2D step");
    b2Body* body = rb.body_;
    if (!body) return;
    // Kept for when it comes back.
    rb.pendingVelocity_ = toVec(body->GetLinearVelocity());
    rb.pendingAngularVelocity_ = body->GetAngularVelocity() * Mathf::kRad2Deg;
    scratch_.clear();
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) scratch_.push_back(colliderOf(*f));
    for (Collider2D* c : scratch_) detach(*c);
    world_->DestroyBody(body);
    rb.body_ = nullptr;
    rb.world_ = nullptr;
    Rigidbody2D* last = bodies_.back();
    bodies_[rb.index_] = last;
    bodyTransforms_[rb.index_] = bodyTransforms_.back();
    bodyTransforms_.pop_back();
    last->index_ = rb.index_;
    bodies_.pop_back();
    // Its colliders fall to an outer body, or stand as static ones (attach() leaves scratch_ alone).
    for (Collider2D* c : scratch_) {
        if (c->world_ == this) attach(*c);
    }
}

void PhysicsWorld::setBodyType(Rigidbody2D& rb, BodyType type) {
    rb.bodyType = type;
    rb.appliedType_ = type;
    if (!rb.body_) return;
    rb.body_->SetType(toB2(type));
    rb.movedPass_ = triggers_->nextPass();
    applyMass(rb);
}

void PhysicsWorld::addCollider(Collider2D& c) {
    assert(!stepping_ && "colliders cannot enter the world during the Box2D step");
    c.world_ = this;
    c.id_ = nextColliderId_++;
    c.index_ = static_cast<std::uint32_t>(colliders_.size());
    c.pairCount_ = 0;
    c.needsQuery_ = true;
    colliders_.push_back(&c);
    checkedOnBody_.push_back(0);
    attach(c);
}

void PhysicsWorld::removeCollider(Collider2D& c) {
    assert(!stepping_ && "colliders cannot leave the world during the Box2D step");
    // The leaves go out after it is gone, so that a handler's queries no longer see it.
    triggers_->drop(c, queue_);
    detach(c);
    Collider2D* last = colliders_.back();
    if (Rigidbody2D* rb = last->carrierBody_; rb && rb->soleCollider_ == last->index_)
        rb->soleCollider_ = c.index_;
    colliders_[c.index_] = last;
    last->index_ = c.index_;
    colliders_.pop_back();
    checkedOnBody_.pop_back();  // all clear between steps
    c.world_ = nullptr;
    c.attached_ = nullptr;
    c.attachedParent_ = nullptr;
    deliver();
}

void PhysicsWorld::attach(Collider2D& c) {
    assert(!stepping_);
    detach(c);
    c.attachedParent_ = c.transform().parent();
    Rigidbody2D* rb = c.findBody();
    c.attached_ = rb;
    if (rb) {
        // A body whose onEnable has not run yet takes its colliders when it does.
        if (!rb->body_) return;
        buildFixture(c, *rb->body_, rb->transform(), Pose2D::of(rb->transform()));
        applyMass(*rb);
        return;
    }
    const Pose2D pose = Pose2D::of(c.transform());
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = toB2(pose.position);
    def.angle = pose.angle;
    c.ownBody_ = world_->CreateBody(&def);
    c.ownPose_ = pose;
    buildFixture(c, *c.ownBody_, c.transform(), pose);
}

void PhysicsWorld::detach(Collider2D& c) {
    if (c.fixture_) {
        if (c.appliedTrigger_) --triggerCount_;
        b2Body* body = c.fixture_->GetBody();
        triggers_->unbind(c);
        fixtureGone(c);
        body->DestroyFixture(c.fixture_);
        c.fixture_ = nullptr;
        c.carrier_ = nullptr;
        c.carrierBody_ = nullptr;
        if (Rigidbody2D* rb = bodyOf(*body); rb && rb->body_ == body) applyMass(*rb);
    }
    if (c.ownBody_) {
        world_->DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    }
    c.needsQuery_ = true;
}

void PhysicsWorld::buildFixture(Collider2D& c, b2Body& body, const Transform& frameTransform,
                                const Pose2D& frame) {
    const ColliderShape shape = c.worldShape().inFrame(frame);
    b2PolygonShape poly;
    b2CircleShape circle;
    b2FixtureDef def;
    def.shape = &makeShape(shape, poly, circle);
    def.isSensor = c.isTrigger;
    def.density = c.isTrigger ? 0.0f : 1.0f;  // solids share the body's mass by area; triggers weigh nothing
    def.friction = std::max(0.0f, c.friction);
    def.restitution = Mathf::clamp01(c.bounciness);
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    const int layer = c.gameObject().layer();
    c.category_ = layer >= 0 && layer < 32 ? 1u << layer : 0u;
    c.collidesWith_ = Layers::collisionMaskOf(layer).bits;
    c.appliedLayer_ = layer;
    c.fixture_ = body.CreateFixture(&def);
    c.carrier_ = &body;
    c.carrierBody_ = bodyOf(body);
    c.onBodyObject_ = c.carrierBody_ && &c.carrierBody_->gameObject() == &c.gameObject();
    fixtureMade(c);
    c.shape_ = c.fixture_->GetShape();
    c.proxyId_ = TriggerPass::proxyOf(*c.fixture_);
    triggers_->bind(c);
    c.appliedKey_ = c.shapeKey(frameTransform, frame.angle);
    c.appliedTrigger_ = c.isTrigger;
    c.checkedTrigger_ = c.isTrigger;
    c.appliedFriction_ = c.friction;
    c.appliedBounciness_ = c.bounciness;
    c.checkedStamp_ = detail::kUnchecked;
    c.needsQuery_ = true;
    if (c.isTrigger) ++triggerCount_;
}

void PhysicsWorld::applyMass(Rigidbody2D& rb) {
    rb.massDirty_ = false;
    rb.appliedMass_ = rb.mass;
    b2Body* b = rb.body_;
    if (!b || b->GetType() != b2_dynamicBody) return;
    float wanted = rb.mass;
    if (!(wanted > 0.0f)) {
        Log::write("Rigidbody2D on \"" + rb.gameObject().name() +
                   "\": mass must be above 0 kg; 0.0001 is used");
        wanted = kMinMass;
    }
    // Box2D spreads the mass by the solids' areas; keep its centre and inertia shape, scaled to the mass.
    b->ResetMassData();
    b2MassData data;
    b->GetMassData(&data);
    const float k = data.mass > 0.0f ? wanted / data.mass : 1.0f;
    data.mass = wanted;
    data.I *= k;
    b->SetMassData(&data);
}

// ---- Queries --------------------------------------------------------------------------------------------

namespace {

/// True when a query with these settings looks at the fixture at all.
bool eligible(const b2Fixture& f, LayerMask mask, bool includeTriggers) {
    if (f.IsSensor() && !includeTriggers) return false;
    return mask.contains(colliderOf(f)->gameObject().layer());
}

class RayCollector final : public b2RayCastCallback {
public:
    RayCollector(Vec2 origin, float length, LayerMask mask, std::vector<RaycastHit2D>* all)
        : origin_(toB2(origin)), length_(length), mask_(mask), all_(all) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        if (!eligible(*fixture, mask_, false)) return -1.0f;
        if (fixture->TestPoint(origin_)) return -1.0f;  // a ray from inside a collider does not hit it
        Collider2D* c = colliderOf(*fixture);
        RaycastHit2D hit;
        hit.collider = c;
        hit.rigidbody = c->attachedRigidbody();
        hit.point = toVec(point);
        hit.normal = toVec(normal);
        hit.fraction = fraction;
        hit.distance = fraction * length_;
        if (all_) {
            all_->push_back(hit);
            return 1.0f;
        }
        if (nearer(hit, nearest)) nearest = hit;
        return fraction;  // only hits as near or nearer from now on
    }

    /// Nearest first; equal distances go by age, so the answer does not depend on the tree's shape.
    static bool nearer(const RaycastHit2D& x, const RaycastHit2D& y) {
        if (!y.collider) return true;
        if (x.fraction != y.fraction) return x.fraction < y.fraction;
        return PhysicsWorld::ageOf(*x.collider) < PhysicsWorld::ageOf(*y.collider);
    }

    RaycastHit2D nearest;

private:
    b2Vec2 origin_;
    float length_;
    LayerMask mask_;
    std::vector<RaycastHit2D>* all_;
};

class FixtureCollector {
public:
    FixtureCollector(const b2BroadPhase& bp, std::vector<b2Fixture*>& found) : bp_(bp), found_(found) {
        found_.clear();
    }
    bool QueryCallback(int32 proxyId) {
        found_.push_back(static_cast<b2FixtureProxy*>(bp_.GetUserData(proxyId))->fixture);
        return true;
    }

private:
    const b2BroadPhase& bp_;
    std::vector<b2Fixture*>& found_;
};

}  // namespace

std::uint32_t PhysicsWorld::ageOf(const Collider2D& c) {
    return c.id_;
}

namespace {

/// The character's rays are already unit vectors along an axis; normalising one would give the same
/// bits after a square root and two divisions, so it is skipped.
Vec2 unitOf(Vec2 direction) {
    return direction.lengthSquared() == 1.0f ? direction : direction.normalized();
}

}  // namespace

RaycastHit2D PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) const {
    const Vec2 unit = unitOf(direction);
    if (unit == Vec2{} || !(distance > 0.0f)) return {};
    const float length = std::min(distance, kMaxRayLength);
    RayCollector collector(origin, length, mask, nullptr);
    Stopwatch clock(measuring_);
    world_->RayCast(&collector, toB2(origin), toB2(origin + unit * length));
    addBox2DWork(clock.lap());
    return collector.nearest;
}

std::vector<RaycastHit2D> PhysicsWorld::raycastAll(Vec2 origin, Vec2 direction, float distance,
                                                   LayerMask mask) const {
    std::vector<RaycastHit2D> hits;
    const Vec2 unit = unitOf(direction);
    if (unit == Vec2{} || !(distance > 0.0f)) return hits;
    const float length = std::min(distance, kMaxRayLength);
    RayCollector collector(origin, length, mask, &hits);
    Stopwatch clock(measuring_);
    world_->RayCast(&collector, toB2(origin), toB2(origin + unit * length));
    addBox2DWork(clock.lap());
    std::sort(hits.begin(), hits.end(), RayCollector::nearer);
    return hits;
}

Collider2D* PhysicsWorld::overlapPoint(Vec2 p, LayerMask mask, bool includeTriggers) const {
    const b2BroadPhase& bp = world_->GetContactManager().m_broadPhase;
    FixtureCollector collector(bp, found_);
    b2AABB box;
    box.lowerBound = box.upperBound = toB2(p);
    bp.Query(&collector, box);
    Collider2D* oldest = nullptr;
    for (b2Fixture* f : found_) {
        if (!eligible(*f, mask, includeTriggers) || !f->TestPoint(toB2(p))) continue;
        Collider2D* c = colliderOf(*f);
        if (!oldest || c->id_ < oldest->id_) oldest = c;
    }
    return oldest;
}

Collider2D* PhysicsWorld::overlapShape(const ColliderShape& shape, LayerMask mask, bool includeTriggers,
                                       std::vector<Collider2D*>* all) const {
    const detail::Outline outline = detail::outlineOf(shape);
    Vec2 lo;
    Vec2 hi;
    outline.bounds(lo, hi);
    const b2BroadPhase& bp = world_->GetContactManager().m_broadPhase;
    FixtureCollector collector(bp, found_);
    b2AABB box;
    box.lowerBound = toB2(lo);
    box.upperBound = toB2(hi);
    bp.Query(&collector, box);
    Collider2D* oldest = nullptr;
    for (b2Fixture* f : found_) {
        if (!eligible(*f, mask, includeTriggers) || !detail::overlaps(outline, detail::outlineOf(*f)))
            continue;
        Collider2D* c = colliderOf(*f);
        if (all) all->push_back(c);
        if (!oldest || c->id_ < oldest->id_) oldest = c;
    }
    if (all) {
        std::sort(all->begin(), all->end(),
                  [](const Collider2D* x, const Collider2D* y) { return x->id_ < y->id_; });
    }
    return oldest;
}

}  // namespace tenacts

// Box2D times every step and island with gettimeofday for its b2Profile, which we never read: a few
// percent of a frame spent on the clock. These definitions take the place of its timer (its calls go
// through the shared library's symbol table, so the game's own win), and the benchmarks time Box2D with
// PhysicsWorld::setMeasuring instead.
b2Timer::b2Timer() {
    Reset();
}

void b2Timer::Reset() {
    m_start_sec = 0;
    m_start_usec = 0;
}

float b2Timer::GetMilliseconds() const {
    return 0.0f;
}
