// SPDX-License-Identifier: MIT
#include "abilities/ZiplLineAssistScript.h"

#include <algorithm>
#include <cmath>

#include "abilities/HightJump_PressedAssist.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/kit/GripAbility.h"
#include "platform/kit/ZiplineRig.h"
#include "platform/physics/Collider2D.h"

namespace tenacts {
namespace {

/// units per second: the push down the line at the throw-off
constexpr float kThrowOffForce = 10.0f;
/// Each second of riding adds this much to every later frame's step (world units).
constexpr float kSlideGrowth = 0.1f;

Vec2 unitOrZero(Vec2 v) {
    const float length = v.length();
    return length > 1e-5f ? v / length : Vec2{};
}

}  // namespace

void ZiplLineAssistScript::onStart() {
    zipline = getComponent<ZiplineRig>();
    Audio = getComponent<AudioSource>();
    const ZiplineRig* rig = zipline.get();
    if (!rig) return;
    Grip = rig->gripPoint;
    Point1 = rig->firstPole;
    Point2 = rig->secondPole;
    if (!Point1 || !Point2) return;
    const Vec2 a = Point1->position().xy();
    const Vec2 b = Point2->position().xy();
    MaxX = std::max(a.x, b.x);
    MinX = std::min(a.x, b.x);
    // Equal heights take the second pole as both the lower and the higher one: the ride goes toward it.
    XposOfLowerPoint = a.y < b.y ? a.x : b.x;
    XposOfHigherPoint = a.y > b.y ? a.x : b.x;
    Direction = XposOfHigherPoint < XposOfLowerPoint ? 1 : -1;
    SlidingDirection = a.y < b.y ? b - a : a - b;
}

Vec2 ZiplLineAssistScript::CorrectPoint(float x) const {
    const Vec2 a = Point1->position().xy();
    const Vec2 b = Point2->position().xy();
    // Poles one above the other have no slope: the line is held at the first pole, as the rig does.
    if (a.x == b.x) return a;
    const float cx = std::clamp(x, MinX, MaxX);
    const float slope = (a.y - b.y) / (a.x - b.x);
    return {cx, cx * slope + (a.y - slope * a.x)};
}

void ZiplLineAssistScript::onTriggerStay(Collider2D& other) {
    if (!other.gameObject().compareTag("Player")) return;
    isNear = true;
    // The first rider is kept for as long as it exists.
    if (Player) return;
    Player = other.transform();
    GripScript = other.gameObject().getComponent<GripAbility>();
}

void ZiplLineAssistScript::onTriggerExit(Collider2D& other) {
    if (!other.gameObject().compareTag("Player")) return;
    isNear = false;
}

void ZiplLineAssistScript::onUpdate() {
    if (!isNear || !GripScript || !Player || !Grip || !Point1 || !Point2) return;
    if (GripScript->isGripping()) {
        ride(Time::deltaTime());
    } else {
        follow();
    }
}

void ZiplLineAssistScript::follow() {
    const Vec2 at = CorrectPoint(Player->position().x);
    Grip->setPosition({at.x, at.y, 0.0f});
    GripXpos = Grip->position().x;
    if (!StartSliding) return;
    // The ride has just ended.
    StartSliding = false;
    SlidingAcceleration = 0.0f;
    if (AudioSource* audio = Audio.get()) audio->stop();
}

void ZiplLineAssistScript::ride(float dt) {
    if (!StartSliding) {
        StartSliding = true;
        GripScript->startGliding(Direction);
        if (AudioSource* audio = Audio.get()) audio->play();
    }
    SlidingAcceleration += dt * kSlideGrowth;
    const float step = ZiplineSpeed * dt + SlidingAcceleration;
    // The last step lands exactly on the lower pole, never past it.
    if (std::abs(XposOfLowerPoint - GripXpos) <= step) {
        GripXpos = XposOfLowerPoint;
    } else {
        GripXpos += XposOfLowerPoint > GripXpos ? step : -step;
    }
    const Vec2 at = CorrectPoint(GripXpos);
    Grip->setPosition({at.x, at.y, 0.0f});
    if (std::abs(GripXpos - XposOfLowerPoint) < detacheDistance) throwOff();
}

void ZiplLineAssistScript::throwOff() {
    // The ride is not a fall: the drop after it is measured from here. A rider without the check skips it.
    highFall = Player->gameObject().getComponent<HightJump_PressedAssist>();
    if (HightJump_PressedAssist* check = highFall.get()) check->ResetHight();
    Log::write("detach");
    GripScript->forceDetach(unitOrZero(SlidingDirection) * -kThrowOffForce);
    if (AudioSource* audio = Audio.get()) audio->stop();
}

}  // namespace tenacts
