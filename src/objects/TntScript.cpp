// SPDX-License-Identifier: MIT
#include "objects/TntScript.h"

#include <cstddef>

#include "platform/engine/Time.h"
#include "platform/engine/Vec3.h"
#include "platform/render/LineRenderer.h"
#include "progress/LevelValues.h"

namespace tenacts {

namespace {

/// Seconds of scaled game time for each beat of the charge.
constexpr float kFuseDelay = 0.5f;
constexpr float kExplosionDelay = 0.1f;
constexpr float kEffectDelay = 0.3f;
constexpr float kLeaveDelay = 1.5f;
/// World units: the spark counts as arrived this close to a way point.
constexpr float kArrival = 0.1f;
/// Any distance beyond kArrival, so that each stretch runs at least once.
constexpr float kFarAway = 99.0f;

Vec3 moveTowards(Vec3 current, Vec3 target, float maxStep) {
    const Vec3 delta = target - current;
    const float distance = delta.length();
    if (distance <= maxStep || distance == 0.0f) return target;
    return current + delta * (maxStep / distance);
}

}  // namespace

void TntScript::onStart() {
    if (GameObject* effect = ExplosionEffect.get()) effect->setActive(false);
    startRoutine(burn());
}

void TntScript::drawFuse() {
    LineRenderer* line = LR.get();
    if (!line) return;
    line->setPositionCount(Steps + 1);
    for (int i = 0; i < Steps; ++i) {
        if (const Transform* point = WayPoints[static_cast<std::size_t>(i)].get()) {
            line->setPosition(i, point->position());
        }
    }
}

Routine TntScript::burn() {
    co_await WaitSeconds{kFuseDelay};
    // A charge authored without a fuse, or with a gap in it, never goes off.
    if (WayPoints.empty() || !Sparkle) co_return;
    for (const Ref<Transform>& point : WayPoints) {
        if (!point) co_return;
    }

    Sparkle->setPosition(WayPoints.back()->position());
    Steps = static_cast<int>(WayPoints.size());
    Dist = kFarAway;
    while (Steps > 0) {
        drawFuse();
        TargetPoint = WayPoints[static_cast<std::size_t>(Steps - 1)];
        while (Dist > kArrival) {
            Transform* spark = Sparkle.get();
            const Transform* target = TargetPoint.get();
            if (!spark || !target) co_return;  // destroyed under the burning fuse
            spark->setPosition(moveTowards(spark->position(), target->position(), Speed * Time::deltaTime()));
            Dist = Vec3::distance(spark->position(), target->position());
            if (LineRenderer* line = LR.get()) line->setPosition(Steps, spark->position());
            co_await EndOfFrame{};
        }
        TargetPoint = nullptr;
        --Steps;
        Dist = kFarAway;
    }

    co_await WaitSeconds{kExplosionDelay};
    ExplosionEvent.invoke();
    co_await WaitSeconds{kEffectDelay};
    if (GameObject* effect = ExplosionEffect.get()) effect->setActive(true);
    co_await WaitSeconds{kLeaveDelay};
    if (LevelValues* values = ls.get()) values->GoMap();
}

}  // namespace tenacts
