// SPDX-License-Identifier: MIT
#include "platform/render/Camera.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/render/ParallaxLayer.h"

namespace tenacts {

namespace {

/// The share of a gap closed in `dt` by a smoothing of time constant `tau`: frame-rate independent,
/// so a 30 fps desktop and a 60 fps headless run follow the same curve.
float smoothing(float dt, float tau) {
    return tau <= 0.0f ? 1.0f : 1.0f - std::exp(-dt / tau);
}

/// Speeds below this (world units per second) keep the current lead, so standing still or a
/// one-frame jitter does not swing the view.
constexpr float kLeadSpeed = 0.5f;

/// Cameras that came into play or left it (enabled, disabled, their object shown or hidden, destroyed):
/// the only changes, with the engine's set of components, that can make another camera the main one.
std::uint64_t cameraLiveChanges = 0;

/// The last answer of Camera::main and what it was worked out from.
struct KeptMain {
    const Engine* engine = nullptr;
    std::uint64_t components = 0;
    std::uint64_t liveChanges = 0;
    Camera* camera = nullptr;
};
KeptMain keptMain;

}  // namespace

Camera::~Camera() {
    ++cameraLiveChanges;
}

Camera* Camera::main() {
    Engine* engine = Engine::currentOrNull();
    if (!engine) return nullptr;
    // Asked every frame: kept until a camera comes or goes, or the engine's components change.
    if (keptMain.engine == engine && keptMain.components == engine->componentSetStamp() &&
        keptMain.liveChanges == cameraLiveChanges)
        return keptMain.camera;
    Camera* found = nullptr;
    for (Camera* c : engine->everyOf<Camera>()) {
        if (Engine::listed(*c) && c->isActiveAndEnabled()) {
            found = c;
            break;
        }
    }
    keptMain = {engine, engine->componentSetStamp(), cameraLiveChanges, found};
    return found;
}

void Camera::onEnable() {
    ++cameraLiveChanges;
}

void Camera::onDisable() {
    ++cameraLiveChanges;
}

void Camera::onStart() {
    if (snapOnStart) snapToTarget();
}

void Camera::onLateUpdate() {
    Transform* t = target.get();
    const float dt = Time::deltaTime();
    if (!t || dt <= 0.0f) return;
    const Vec2 tp = t->position().xy();
    if (hasLastTarget_) {
        const float vx = (tp.x - lastTargetPosition_.x) / dt;
        const float wanted = std::abs(vx) > kLeadSpeed ? Mathf::sign(vx) * lookAhead : lead_;
        lead_ += (wanted - lead_) * smoothing(dt, lookAheadDamping);
        const float vy = (tp.y - lastTargetPosition_.y) / dt;
        const float wantedDrop = vy < -lookDownSpeed ? -lookDown : 0.0f;
        drop_ += (wantedDrop - drop_) * smoothing(dt, lookDownDamping);
    }
    lastTargetPosition_ = tp;
    hasLastTarget_ = true;
    const Vec2 here = transform().position().xy();
    moveTo(here + (goal() - here) * smoothing(dt, damping));
    ParallaxLayer::followAll(center());
}

void Camera::snapToTarget() {
    Transform* t = target.get();
    if (!t) return;
    lastTargetPosition_ = t->position().xy();
    hasLastTarget_ = true;
    lead_ = 0.0f;
    drop_ = 0.0f;
    moveTo(goal());
    ParallaxLayer::followAll(center());
}

Vec2 Camera::halfExtents() const {
    const float aspect = viewport.y > 0.0f ? viewport.x / viewport.y : 16.0f / 9.0f;
    return {viewHeight * 0.5f * aspect, viewHeight * 0.5f};
}

Vec2 Camera::goal() const {
    const Transform* t = target.get();
    if (!t) return transform().position().xy();
    return clampToBounds(t->position().xy() + followOffset + Vec2{lead_, drop_});
}

Vec2 Camera::clampToBounds(Vec2 center) const {
    if (!useBounds) return center;
    const Vec2 half = halfExtents();
    auto axis = [](float c, float lo, float hi, float h) {
        if (hi < lo) std::swap(lo, hi);
        return hi - lo <= 2.0f * h ? (lo + hi) * 0.5f : Mathf::clamp(c, lo + h, hi - h);
    };
    return {axis(center.x, boundsMin.x, boundsMax.x, half.x),
            axis(center.y, boundsMin.y, boundsMax.y, half.y)};
}

void Camera::moveTo(Vec2 center) {
    const Vec2 c = clampToBounds(center);
    transform().setPosition({c.x, c.y, transform().position().z});
}

}  // namespace tenacts
