// SPDX-License-Identifier: MIT
#include "platform/kit/CharacterMotor.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/kit/MovingPlatform.h"
#include "platform/kit/PlatformerCharacter.h"
#include "platform/kit/SurfaceForceZone.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace tenacts {
namespace {

// How far beyond the skin a surface still counts as touched. Small enough that walking past a wall's
// corner does not read as touching it, large enough to survive float rounding of resting positions.
constexpr float kContact = 0.01f;
// Above, the hair is wider: the physics keeps a body resting on the head about 0.015 apart from it.
constexpr float kPressContact = 0.03f;
// The slow-fall factor is stated per sixtieth of a second so that it means the same at any frame rate.
constexpr float kSlowFallRate = 60.0f;
constexpr float kNoHit = std::numeric_limits<float>::max();

float clampAbs(float v, float limit) {
    const float l = std::abs(limit);
    return std::clamp(v, -l, l);
}

LayerMask without(LayerMask mask, LayerMask removed) {
    return LayerMask{mask.bits & ~removed.bits};
}

}  // namespace

bool CharacterMotor::isMovingPlatformObject(const GameObject& go,
                                            const ParentComponentLink<MovingPlatform>& platform) const {
    // The layer table can be reloaded from assets/layers.json: its revision says when to look again.
    if (const std::uint32_t revision = Layers::revision(); revision != layersRevision_) {
        movingPlatformLayer_ = Layers::nameToLayer("MovingPlatform");
        layersRevision_ = revision;
    }
    return go.layer() == movingPlatformLayer_ || platform.from(go) != nullptr;
}

CharacterMotor::CharacterMotor()
    : platformMask(LayerMask::of({"Ground", "OneWayPlatform", "MovingPlatform"})),
      oneWayPlatformMask(LayerMask::of({"OneWayPlatform"})) {}

void CharacterMotor::clampAll() {
    const Vec2 limit = defaultParameters.maxVelocity;
    speed_ = {clampAbs(speed_.x, limit.x), clampAbs(speed_.y, limit.y)};
    externalForce_ = {clampAbs(externalForce_.x, limit.x), clampAbs(externalForce_.y, limit.y)};
}

void CharacterMotor::addForce(Vec2 force) {
    speed_ += force;
    externalForce_ += force;
    clampAll();
}

void CharacterMotor::setForce(Vec2 force) {
    speed_ = force;
    externalForce_ = force;
    clampAll();
}

void CharacterMotor::setHorizontalForce(float x) {
    speed_.x = x;
    externalForce_.x = x;
    clampAll();
}

void CharacterMotor::setVerticalForce(float y) {
    speed_.y = y;
    externalForce_.y = y;
    clampAll();
}

CharacterMotor::Box CharacterMotor::box() const {
    const Transform& t = transform();
    const Vec3 p = t.position();
    BoxCollider2D* box = bodyCollider.get();
    if (!box) box = ownBox_.on(gameObject());
    if (box) {
        // Our own arithmetic rather than the physics bounds: the body only catches up with the transform
        // at the next physics step, and the motor moves the transform every frame.
        const Vec3 s = t.lossyScale();
        const Vec2 center{p.x + box->offset.x * s.x, p.y + box->offset.y * s.y};
        const Vec2 half{std::abs(box->size.x * s.x) * 0.5f, std::abs(box->size.y * s.y) * 0.5f};
        return {center - half, center + half};
    }
    if (const Collider2D* c = ownCollider_.on(gameObject())) {
        const Vec2 offset = p.xy() - c->boundsCenter();
        return {c->boundsMin() + offset, c->boundsMax() + offset};
    }
    return {p.xy(), p.xy()};
}

float CharacterMotor::width() const {
    const Box b = box();
    return b.max.x - b.min.x;
}

float CharacterMotor::height() const {
    const Box b = box();
    return b.max.y - b.min.y;
}

Vec2 CharacterMotor::boundsMin() const {
    return box().min;
}
Vec2 CharacterMotor::boundsMax() const {
    return box().max;
}

void CharacterMotor::dropThroughOneWayPlatforms(float seconds) {
    dropThroughUntil_ = Time::time() + static_cast<double>(std::max(0.0f, seconds));
    if (state_.isOnOneWayPlatform) {
        standingOn_ = nullptr;
        state_.isCollidingBelow = false;
        state_.isOnOneWayPlatform = false;
    }
}

bool CharacterMotor::droppingThrough() const {
    return Time::time() < dropThroughUntil_;
}

void CharacterMotor::resetMotion() {
    speed_ = {};
    externalForce_ = {};
    state_ = {};
    standingOn_ = nullptr;
    standingOnLastFrame_ = nullptr;
    fallSlowFactor_ = 1.0f;
    hangThreshold_ = 0.0f;
    hangFactor_ = 1.0f;
    dropThroughUntil_ = -1.0;
}

void CharacterMotor::enterForceZone(SurfaceForceZone& zone) {
    for (const auto& z : zonesInside_) {
        if (z.get() == &zone) return;
    }
    zonesInside_.emplace_back(zone);
}

void CharacterMotor::exitForceZone(SurfaceForceZone& zone) {
    std::erase_if(zonesInside_, [&zone](const Ref<SurfaceForceZone>& z) { return !z || z.get() == &zone; });
}

Vec2 CharacterMotor::surfaceVelocity() const {
    Vec2 total;
    const SurfaceForceZone* under = nullptr;
    if (Collider2D* ground = standingOn_.get(); ground && state_.isCollidingBelow) {
        under = groundZone_.from(ground->gameObject());
        if (under && under->isActiveAndEnabled()) total += under->addedForce;
    }
    for (const auto& z : zonesInside_) {
        const SurfaceForceZone* zone = z.get();
        if (!zone || zone == under || !zone->isActiveAndEnabled()) continue;
        total += zone->addedForce;
    }
    return total;
}

void CharacterMotor::noteObjectAbove(const RaycastHit2D& hit) {
    if (!hit.collider) return;
    auto qualifies = [this](GameObject& go) {
        return go.compareTag("Box") || go.compareTag("Ground") || isMovingPlatformObject(go, abovePlatform_);
    };
    GameObject& own = hit.collider->gameObject();
    if (qualifies(own)) {
        lastObjectAbove_ = own;
        return;
    }
    if (hit.rigidbody && qualifies(hit.rigidbody->gameObject()))
        lastObjectAbove_ = hit.rigidbody->gameObject();
}

CharacterMotor::Probe CharacterMotor::probeSide(const Box& b, int side, float beyond) const {
    // From a skin behind the centre line out: a solid that came up to half the width into the box is
    // still ahead of the rays' origins. The lowest ray sits a skin above the feet, so the seams between
    // ground tiles are never hit.
    const LayerMask solid = without(platformMask, oneWayPlatformMask);
    const int rays = std::max(2, numberOfHorizontalRays);
    const float bottom = b.min.y + skinWidth;
    const float top = b.max.y - skinWidth;
    const float x = b.center().x - static_cast<float>(side) * skinWidth;
    const float depth = (b.max.x - b.min.x) * 0.5f + skinWidth;
    const PhysicsWorld& world = PhysicsWorld::current();
    Probe best{kNoHit, {}};
    for (int i = 0; i < rays; ++i) {
        const float y = bottom + (top - bottom) * static_cast<float>(i) / static_cast<float>(rays - 1);
        RaycastHit2D hit = world.raycast({x, y}, {static_cast<float>(side), 0.0f}, depth + beyond, solid);
        if (hit && hit.distance - depth < best.room) best = {hit.distance - depth, std::move(hit)};
    }
    return best;
}

CharacterMotor::Probe CharacterMotor::probeAbove(const Box& b, float beyond) const {
    const LayerMask solid = without(platformMask, oneWayPlatformMask);
    const int rays = std::max(2, numberOfVerticalRays);
    const float left = b.min.x + skinWidth;
    const float right = b.max.x - skinWidth;
    const float y = b.center().y - skinWidth;
    const float depth = (b.max.y - b.min.y) * 0.5f + skinWidth;
    const PhysicsWorld& world = PhysicsWorld::current();
    Probe best{kNoHit, {}};
    for (int i = 0; i < rays; ++i) {
        const float x = left + (right - left) * static_cast<float>(i) / static_cast<float>(rays - 1);
        RaycastHit2D hit = world.raycast({x, y}, {0.0f, 1.0f}, depth + beyond, solid);
        if (hit && hit.distance - depth < best.room) best = {hit.distance - depth, std::move(hit)};
    }
    return best;
}

CharacterMotor::Probe CharacterMotor::probeBelow(const Box& b, float beyond) const {
    // Solids from the centre line, like the sides. One-way platforms from just inside the feet: they hold
    // only what comes down onto them, so one met higher up (jumping through it) must not count.
    const bool dropping = droppingThrough();
    const LayerMask solid = without(platformMask, oneWayPlatformMask);
    const LayerMask oneWay{platformMask.bits & oneWayPlatformMask.bits};
    const int rays = std::max(2, numberOfVerticalRays);
    const float left = b.min.x + skinWidth;
    const float right = b.max.x - skinWidth;
    const float centerY = b.center().y + skinWidth;
    const float depth = (b.max.y - b.min.y) * 0.5f + skinWidth;
    const PhysicsWorld& world = PhysicsWorld::current();
    Probe best{kNoHit, {}};
    for (int i = 0; i < rays; ++i) {
        const float x = left + (right - left) * static_cast<float>(i) / static_cast<float>(rays - 1);
        RaycastHit2D hit = world.raycast({x, centerY}, {0.0f, -1.0f}, depth + beyond, solid);
        if (hit && hit.distance - depth < best.room) best = {hit.distance - depth, std::move(hit)};
        if (dropping || oneWay.bits == 0) continue;
        hit = world.raycast({x, b.min.y + skinWidth}, {0.0f, -1.0f}, skinWidth + beyond, oneWay);
        if (hit && hit.distance - skinWidth < best.room) best = {hit.distance - skinWidth, std::move(hit)};
    }
    return best;
}

float CharacterMotor::overlapCorrection(const Box& b) const {
    // Out of the ground first and never into it: squeezed between a solid above and the ground, the
    // character stays standing.
    const Probe below = probeBelow(b, kContact);
    if (below.hit && below.room < 0.0f) return -below.room;
    const Probe above = probeAbove(b, kContact);
    if (!above.hit || above.room >= 0.0f) return 0.0f;
    const float roomBelow = below.hit ? below.room : kNoHit;
    return std::max(above.room, -roomBelow);
}

void CharacterMotor::castHorizontal(const Box& b, float& dx) {
    for (const int side : {-1, 1}) {
        const bool toward = dx * static_cast<float>(side) > 0.0f;
        const Probe p = probeSide(b, side, toward ? std::abs(dx) : kContact);
        if (!p.hit) continue;
        // Negative room means the solid is inside the box (it moved into us, or we were pushed): step out.
        dx = side > 0 ? std::min(dx, p.room) : std::max(dx, -p.room);
        const float gapAfter = p.room - static_cast<float>(side) * dx;
        if (gapAfter <= kContact) (side > 0 ? state_.isCollidingRight : state_.isCollidingLeft) = true;
    }
}

bool CharacterMotor::tryCornerCorrection(Box& b, float& dx, float dy, Probe& above) {
    const Collider2D* ceiling = above.hit.collider.get();
    if (cornerCorrection <= 0.0f || !ceiling || above.room < 0.0f) return false;
    // How far the ceiling reaches across the head from either side; slide toward the free side, never
    // against the way the character is going.
    const float fromLeft = ceiling->boundsMax().x - b.min.x;   // ceiling over the left part: go right
    const float fromRight = b.max.x - ceiling->boundsMin().x;  // over the right part: go left
    constexpr float kClear = 0.001f;
    float shift = 0.0f;
    const float margin = cornerCorrection + 1e-4f;  // bounds come from float sums
    if (fromLeft > 0.0f && fromLeft <= margin && speed_.x >= 0.0f) shift = fromLeft + kClear;
    if (fromRight > 0.0f && fromRight <= margin && speed_.x <= 0.0f &&
        (shift == 0.0f || fromRight + kClear < shift))
        shift = -(fromRight + kClear);
    if (shift == 0.0f) return false;
    const Probe side = probeSide(b, shift > 0.0f ? 1 : -1, std::abs(shift));
    if (side.hit && side.room < std::abs(shift)) return false;
    const Box moved = b.shifted({shift, 0.0f});
    const Probe clear = probeAbove(moved, dy + kPressContact);
    if (clear.hit && clear.room < dy) return false;
    dx += shift;
    b = moved;
    above = clear;
    return true;
}

void CharacterMotor::castVertical(Box& b, float& dx, float& dy) {
    // Above first: a rise is cut by it (or slides around a corner), and a press from above pushes down.
    Probe above = probeAbove(b, std::max(dy, 0.0f) + kPressContact);
    if (above.hit && dy > 0.0f && above.room < dy) tryCornerCorrection(b, dx, dy, above);
    if (above.hit && above.room < dy) dy = above.room;

    // Then the ground, which has the last word: nothing pushes the character into it.
    const bool snap = state_.wasGroundedLastFrame && speed_.y <= 0.0f && !droppingThrough();
    const float fall = std::max(-dy, 0.0f);
    const Probe below = probeBelow(b, fall + (snap ? groundSnapDistance : kContact));
    // Falling or standing: the ground reached this frame (or within the snap) is landed on exactly.
    // Rising: only a floor already inside the feet (a platform coming up faster) lifts the character.
    const bool reached = dy <= 0.0f ? below.room <= fall || snap : below.room < -dy;
    if (below.hit && reached) {
        dy = -below.room;
        state_.isCollidingBelow = true;
        standingOn_ = below.hit.collider;
        GameObject& ground = below.hit.collider->gameObject();
        state_.isOnOneWayPlatform = oneWayPlatformMask.contains(ground.layer());
        state_.isOnMovingPlatform = isMovingPlatformObject(ground, groundPlatform_);
    }
    if (above.hit && above.room - dy <= kPressContact) {
        state_.isCollidingAbove = true;
        noteObjectAbove(above.hit);
    }
}

float CharacterMotor::integrateVertical(float dt) {
    const CharacterMotorParameters& p = defaultParameters;
    const float limit = std::abs(p.maxVelocity.y);
    float v = speed_.y;
    if (!gravityActive_ || p.gravity == 0.0f) return v * dt;

    if (fallSlowFactor_ < 1.0f) {
        // Clinging: gravity, then the slowing, per frame; the move takes the average speed.
        const float v0 = v;
        v += p.gravity * (v > 0.0f ? p.ascentMultiplier : p.fallMultiplier) * dt;
        if (v < 0.0f) v *= std::pow(std::max(0.0f, fallSlowFactor_), dt * kSlowFallRate);
        speed_.y = clampAbs(v, limit);
        return 0.5f * (v0 + speed_.y) * dt;
    }

    // Gravity is constant between the speeds where it changes (0, the apex hang's threshold, the speed
    // limit), so the frame is cut at those speeds and each piece is integrated exactly. Jump heights
    // then come out as the tuning notes compute them, at any fixed frame time.
    const float direction = p.gravity < 0.0f ? -1.0f : 1.0f;
    const float hang = std::abs(hangThreshold_);
    const float breaks[] = {0.0f, hang, -hang, limit, -limit};
    float dy = 0.0f;
    float left = dt;
    for (int piece = 0; piece < 8 && left > 0.0f; ++piece) {
        const float probe = v + direction * 1e-4f;  // the speed just after, to pick the piece's gravity
        float a = p.gravity * (probe > 0.0f ? p.ascentMultiplier : p.fallMultiplier);
        if (hang > 0.0f && std::abs(probe) < hang) a *= hangFactor_;
        if (std::abs(probe) >= limit) a = 0.0f;  // at the speed limit: no further pull
        if (a == 0.0f) {
            dy += v * left;
            break;
        }
        // The nearest break the speed reaches in this direction, if within the frame.
        float until = left;
        float at = 0.0f;
        bool crosses = false;
        for (const float b : breaks) {
            const float t = (b - v) / a;
            if (t > 0.0f && t < until && (b - v) * direction > 0.0f) {
                until = t;
                at = b;
                crosses = true;
            }
        }
        dy += v * until + 0.5f * a * until * until;
        v = crosses ? at : v + a * until;
        left -= until;
    }
    speed_.y = clampAbs(v, limit);
    return dy;
}

void CharacterMotor::move() {
    const std::uint64_t frame = Time::frameCount();
    if (movedOnce_ && movedFrame_ == frame) return;
    movedOnce_ = true;
    movedFrame_ = frame;

    const float dt = Time::deltaTime();
    if (dt <= 0.0f) return;  // paused

    const CharacterMotorParameters& p = defaultParameters;
    Transform& t = transform();

    // What we stood on last frame carries us: its movement since then joins ours. The vertical part is
    // applied first and directly, so a rising platform cannot slip past the feet rays.
    Vec2 carry;
    if (Collider2D* ground = standingOn_.get(); ground && state_.isCollidingBelow) {
        carry = (ground->transform().position() - standingOnPosition_).xy();
    }
    if (carry.y != 0.0f) t.translate({0.0f, carry.y, 0.0f}, Space::World);
    const Vec2 surface = surfaceVelocity();

    speed_ = {clampAbs(speed_.x, p.maxVelocity.x), clampAbs(speed_.y, p.maxVelocity.y)};
    const float gravityDy = integrateVertical(dt);
    float dx = speed_.x * dt + carry.x + surface.x * dt;
    float dy = gravityDy + surface.y * dt;

    const bool wasGrounded = state_.isCollidingBelow;
    standingOnLastFrame_ = standingOn_;
    state_ = {};
    state_.wasGroundedLastFrame = wasGrounded;
    standingOn_ = nullptr;

    // What came into the box since the last move (a platform, a push of the transform) is undone first,
    // vertically, so the side rays below start clear of the ground.
    Box b = box();
    const float pushY = overlapCorrection(b);
    b = b.shifted({0.0f, pushY});
    castHorizontal(b, dx);
    b = b.shifted({dx, 0.0f});
    castVertical(b, dx, dy);
    t.translate({dx, pushY + dy, 0.0f}, Space::World);
    positionAfterMove_ = t.position();

    if (state_.isCollidingBelow && speed_.y < 0.0f) speed_.y = 0.0f;
    if (state_.isCollidingAbove && speed_.y > 0.0f) speed_.y = 0.0f;
    if ((state_.isCollidingRight && speed_.x > 0.0f) || (state_.isCollidingLeft && speed_.x < 0.0f))
        speed_.x = 0.0f;
    state_.justGotGrounded = state_.isCollidingBelow && !wasGrounded;
    if (Collider2D* ground = standingOn_.get()) standingOnPosition_ = ground->transform().position();

    externalForce_ = {};
    fallSlowFactor_ = 1.0f;
    hangThreshold_ = 0.0f;
    hangFactor_ = 1.0f;
}

void CharacterMotor::onCreate() {
    Rigidbody2D* body = getComponent<Rigidbody2D>();
    if (!body) body = &gameObject().addComponent<Rigidbody2D>();
    if (body->bodyType != BodyType::Kinematic) body->setBodyType(BodyType::Kinematic);
}

void CharacterMotor::refreshContacts() {
    const Box b = box();
    state_ = {};
    standingOn_ = nullptr;
    for (const int side : {-1, 1}) {
        const Probe p = probeSide(b, side, kContact);
        if (p.hit && p.room <= kContact) (side > 0 ? state_.isCollidingRight : state_.isCollidingLeft) = true;
    }
    if (const Probe above = probeAbove(b, kPressContact); above.hit && above.room <= kPressContact) {
        state_.isCollidingAbove = true;
        noteObjectAbove(above.hit);
    }
    if (const Probe below = probeBelow(b, kContact); below.hit && below.room <= kContact) {
        state_.isCollidingBelow = true;
        standingOn_ = below.hit.collider;
        GameObject& ground = below.hit.collider->gameObject();
        state_.isOnOneWayPlatform = oneWayPlatformMask.contains(ground.layer());
        state_.isOnMovingPlatform = isMovingPlatformObject(ground, groundPlatform_);
        standingOnPosition_ = ground.transform().position();
    }
    // The next move starts from here: snapping and landing are judged against these contacts.
    state_.wasGroundedLastFrame = state_.isCollidingBelow;
}

void CharacterMotor::onEnable() {
    if (!started_) return;
    if (PlatformerCharacter* character = character_.on(gameObject())) {
        character->resumeControl();
    } else {
        refreshContacts();
    }
}

void CharacterMotor::onLateUpdate() {
    // Something moved the character after its move this frame (an ability stepping it, a push):
    // it must not be left inside a solid until the next move.
    if (!movedOnce_ || movedFrame_ != Time::frameCount()) return;
    Transform& t = transform();
    if (t.position() == positionAfterMove_) return;
    Box b = box();
    const float pushY = overlapCorrection(b);
    b = b.shifted({0.0f, pushY});
    float dx = 0.0f;
    const CharacterMotorState kept = state_;
    castHorizontal(b, dx);
    state_ = kept;  // the move's contacts stand; this only puts the character back at the faces
    if (dx != 0.0f || pushY != 0.0f) t.translate({dx, pushY, 0.0f}, Space::World);
    positionAfterMove_ = t.position();
}

void CharacterMotor::onUpdate() {
    if (const PlatformerCharacter* character = character_.on(gameObject())) {
        if (character->isDead() || character->isActiveAndEnabled()) return;  // frozen, or it drives us
    }
    move();
}

}  // namespace tenacts
