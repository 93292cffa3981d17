// SPDX-License-Identifier: MIT
#include "platform/tween/TweenAnimation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Tintable.h"

namespace tenacts {
namespace {

// Plays delayed, eased and optionally looping tracks on the object's transform and tint. A
// (re)start goes through begin(), which has resolve() turn the authored tracks into absolute from
// and to values, held in resolved_ under the same indices as tracks. Each playing frame onUpdate()
// advances elapsed_, and apply() picks one track per property with trackInCharge() and writes what
// valueOf() computes from the elapsed time alone. Values are never accumulated from frame to
// frame, so a long frame causes no drift.
constexpr TweenProperty kProperties[] = {TweenProperty::Position, TweenProperty::Scale,
                                         TweenProperty::Rotation, TweenProperty::Alpha};

// Euler angles read back in 0..360; turn each by whole turns to lie nearest `reference`, so that a tween from
// the current rotation to an authored one takes the short way its author meant.
Vec3 nearestTurn(Vec3 angles, Vec3 reference) {
    // Example: a = 350 with r = 0 rounds -0.97 to -1 turn and gives -10, so a tween on to 90
    // covers 100 degrees instead of 260 backwards.
    const auto near = [](float a, float r) { return a + 360.0f * std::round((r - a) / 360.0f); };
    return {near(angles.x, reference.x), near(angles.y, reference.y), near(angles.z, reference.z)};
}

// t may lie outside 0..1; the back and elastic easings rely on this to pass beyond a and b.
Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

}  // namespace

TweenAnimation::State TweenAnimation::current() const {
    const Transform& t = transform();
    State s{t.localPosition(), t.localScale(), t.localEulerAngles(), 1.0f};
    for (const auto& c : gameObject().components()) {
        // The first tintable component speaks for the object, while apply() writes alpha to all of
        // them. Without one, alpha reads as 1.
        if (const auto* tint = dynamic_cast<const Tintable*>(c.get())) {
            s.alpha = tint->tint().a;
            break;
        }
    }
    return s;
}

// Values already resolved stay as they are; the new base counts from the next resolve().
void TweenAnimation::rebase() {
    base_ = current();
    hasBase_ = true;
}

void TweenAnimation::restart() {
    begin(false);
}

void TweenAnimation::restartFromCurrent() {
    begin(true);
}

void TweenAnimation::begin(bool fromCurrent) {
    // The base must be fresh before resolve() reads it, and elapsed_ must be zero before apply()
    // shows the opening values. A plain restart keeps an existing base, so relative tracks do not
    // creep further with each replay.
    if (fromCurrent || !hasBase_) rebase();
    resolve(fromCurrent);
    elapsed_ = 0.0f;
    playing_ = true;
    restartFrame_ = Time::frameCount();
    apply();
}

void TweenAnimation::resolve(bool fromCurrent) {
    const State now = fromCurrent ? base_ : State{};
    resolved_.assign(tracks.size(), {});
    for (const TweenProperty p : kProperties) {
        bool opening = true;
        // Earliest delay first, so "first" means the one that opens the property's timeline.
        std::vector<int> order;
        for (int i = 0; i < static_cast<int>(tracks.size()); ++i) {
            if (tracks[static_cast<size_t>(i)].property == p) order.push_back(i);
        }
        // Indices are sorted, not the tracks, so resolved_ keeps matching them. Being stable, the
        // sort lets the track listed first open the timeline when delays are equal.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return tracks[static_cast<size_t>(a)].delay < tracks[static_cast<size_t>(b)].delay;
        });
        for (const int i : order) {
            const TweenTrack& t = tracks[static_cast<size_t>(i)];
            Resolved& r = resolved_[static_cast<size_t>(i)];
            r.from = p == TweenProperty::Alpha ? Vec3{t.fromAlpha, 0, 0} : t.from;
            r.to = p == TweenProperty::Alpha ? Vec3{t.toAlpha, 0, 0} : t.to;
            // Taken before the relative branch, so a relative opener uses up the opening and no
            // later track starts from the current value.
            const bool opens = std::exchange(opening, false);
            if (t.relative) {
                switch (p) {
                    case TweenProperty::Position:
                        r.from += base_.position;
                        r.to += base_.position;
                        break;
                    case TweenProperty::Scale:
                        // Scale is relative by factor, the other properties by sum: a base of 2
                        // with a track from 1 to 1.5 runs from 2 to 3.
                        r.from = r.from.scaled(base_.scale);
                        r.to = r.to.scaled(base_.scale);
                        break;
                    case TweenProperty::Rotation:
                        r.from += base_.euler;
                        r.to += base_.euler;
                        break;
                    case TweenProperty::Alpha:
                        r.from.x += base_.alpha;
                        r.to.x += base_.alpha;
                        break;
                }
                continue;
            }
            if (fromCurrent && opens) {
                switch (p) {
                    case TweenProperty::Position:
                        r.from = now.position;
                        break;
                    case TweenProperty::Scale:
                        r.from = now.scale;
                        break;
                    case TweenProperty::Rotation:
                        r.from = nearestTurn(now.euler, t.from);
                        break;
                    case TweenProperty::Alpha:
                        r.from.x = now.alpha;
                        break;
                }
            }
        }
    }
}

// With delays 0 and 1, the first track holds the property until elapsed_ reaches 1, even if it
// ended sooner, then the second takes over. On equal delays the later one listed wins once
// started. Gives -1 if no track moves the property.
int TweenAnimation::trackInCharge(TweenProperty property) const {
    int started = -1;
    int earliest = -1;
    for (int i = 0; i < static_cast<int>(std::min(tracks.size(), resolved_.size())); ++i) {
        const TweenTrack& t = tracks[static_cast<size_t>(i)];
        if (t.property != property) continue;
        if (t.delay <= elapsed_ && (started < 0 || t.delay >= tracks[static_cast<size_t>(started)].delay)) {
            started = i;
        }
        if (earliest < 0 || t.delay < tracks[static_cast<size_t>(earliest)].delay) earliest = i;
    }
    return started >= 0 ? started : earliest;
}

Vec3 TweenAnimation::valueOf(int index) const {
    const TweenTrack& t = tracks[static_cast<size_t>(index)];
    const Resolved& r = resolved_[static_cast<size_t>(index)];
    const float local = elapsed_ - t.delay;
    if (local <= 0.0f) return r.from;
    // Also keeps the division below from meeting a zero duration.
    if (t.duration <= 0.0f) return r.to;
    const float p = local / t.duration;
    float progress = std::min(p, 1.0f);
    if (t.loop == TweenLoop::Loop) {
        progress = p - std::floor(p);
    } else if (t.loop == TweenLoop::PingPong) {
        // Odd legs run backwards: p = 1.25 is leg 1 with frac 0.25, so progress is 0.75. Easing is
        // applied afterwards, so the way back retraces the same curve.
        const float leg = std::floor(p);
        const float frac = p - leg;
        progress = std::fmod(leg, 2.0f) == 0.0f ? frac : 1.0f - frac;
    }
    return lerp(r.from, r.to, ease(t.easing, progress));
}

void TweenAnimation::apply() {
    Transform& tr = transform();
    for (const TweenProperty p : kProperties) {
        const int i = trackInCharge(p);
        // A property without a track is left untouched, free for other code to set.
        if (i < 0) continue;
        const Vec3 v = valueOf(i);
        switch (p) {
            case TweenProperty::Position:
                tr.setLocalPosition(v);
                break;
            case TweenProperty::Scale:
                tr.setLocalScale(v);
                break;
            case TweenProperty::Rotation:
                tr.setLocalEulerAngles(v);
                break;
            case TweenProperty::Alpha:
                for (const auto& c : gameObject().components()) {
                    if (auto* tint = dynamic_cast<Tintable*>(c.get())) {
                        // Overshooting easings and relative sums can leave 0..1, hence the clamp;
                        // the colour channels are kept.
                        tint->setTint(tint->tint().withAlpha(std::clamp(v.x, 0.0f, 1.0f)));
                    }
                }
                break;
        }
    }
}

// One looping track keeps this false for good. With no tracks it is true at once, so the next
// update completes the tween.
bool TweenAnimation::finished() const {
    for (size_t i = 0; i < std::min(tracks.size(), resolved_.size()); ++i) {
        const TweenTrack& t = tracks[i];
        if (t.loop != TweenLoop::Once) return false;
        if (elapsed_ < t.delay + std::max(0.0f, t.duration)) return false;
    }
    return true;
}

void TweenAnimation::onEnable() {
    if (playOnEnable) restart();
}

void TweenAnimation::onUpdate() {
    if (!playing_) return;
    // Tracks set after the (re)start (a tween made in code and filled in afterwards) join with their values.
    if (resolved_.size() != tracks.size()) resolve(false);
    // The frame of the (re)start adds no time, so the opening values are shown before anything
    // moves.
    if (Time::frameCount() != restartFrame_) elapsed_ += Time::deltaTime();
    apply();
    if (!finished()) return;
    // Cleared before the handlers run, so one that calls restart() leaves the tween playing;
    // clearing it afterwards would cancel that restart. The final values have been applied by
    // then.
    playing_ = false;
    onComplete.invoke();
}

}  // namespace tenacts
