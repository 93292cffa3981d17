// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vec3.h"
#include "platform/scenes/AuthoredEvent.h"
#include "platform/tween/TweenTrack.h"

namespace tenacts {

/// Authored animation of its own object's local position, scale, rotation and alpha, on scaled game time
/// (time scale 0 holds it). Several tracks may move one property one after another: at any moment the track
/// of that property that started last is in charge, and before any has started the earliest one shows its
/// from value. A (re)start made during a frame begins moving on the next frame. Main thread only.
class TweenAnimation : public Component {
public:
    std::vector<TweenTrack> tracks;
    /// Restarts from the beginning each time the component becomes active and enabled.
    bool playOnEnable = true;
    /// Runs once each time every track that does not loop has finished (never while a track loops).
    AuthoredEvent onComplete;

    /// From the beginning, delays included: every property is set to its from value at once. Relative tracks
    /// keep the start state taken at the first (re)start (or the last rebase()).
    void restart();
    /// From the object's current state: the start state of relative tracks is taken afresh, and the track
    /// that opens each property's timeline, when not relative, starts from the property's current value
    /// instead of its from value. Delays included.
    void restartFromCurrent();
    /// Takes the object's current state as the start state of relative tracks, without restarting.
    void rebase();
    /// True from a (re)start until every track that does not loop has finished.
    bool isPlaying() const { return playing_; }
    /// Seconds of game time since the last (re)start.
    float elapsed() const { return elapsed_; }

    /// Moments: enabling restarts (playOnEnable), every frame advances on scaled time.
    void onEnable() override;
    void onUpdate() override;

private:
    struct State {
        Vec3 position;
        Vec3 scale = Vec3::one();
        Vec3 euler;
        float alpha = 1.0f;
    };
    // A track's values resolved at the (re)start.
    struct Resolved {
        Vec3 from;
        Vec3 to;
    };

    State current() const;
    void begin(bool fromCurrent);
    void resolve(bool fromCurrent);
    void apply();
    int trackInCharge(TweenProperty property) const;
    Vec3 valueOf(int index) const;
    bool finished() const;

    State base_;
    bool hasBase_ = false;
    std::vector<Resolved> resolved_;
    float elapsed_ = 0.0f;
    bool playing_ = false;
    std::uint64_t restartFrame_ = 0;
};

}  // namespace tenacts
