// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Ref.h"

namespace tenacts {

class AudioClip;

/// One sound started, for the headless report and tests.
struct PlayedSound {
    std::string clip;
    /// Engine's unscaled seconds when it started (0 when no engine runs).
    double time = 0.0;
    /// Loudness it started with, 0 to 1 (0 when its source was muted).
    float gain = 0.0f;
};

/// One playing voice as the output thread sees it. Immutable once published.
struct MixVoice {
    std::uint64_t id = 0;
    /// The clip's samples (mono, AudioClip::sampleRate); shared so that they outlive the clip if need be.
    /// Null while no output listens (the clip is not synthesised for nobody): the voice is silent.
    std::shared_ptr<const std::vector<float>> samples;
    /// Samples into the clip at which the output starts the voice when it first sees it.
    double startPosition = 0.0;
    /// 0 to 1.
    float gain = 1.0f;
    /// Playback speed; 1 plays the clip as recorded, 2 an octave up in half the time.
    float rate = 1.0f;
    bool loop = false;
};

/// The set of playing voices. The game thread (audio sources) starts, changes and stops voices; each change
/// publishes a new immutable snapshot of the set. The output thread (the desktop's audio callback) calls
/// mix(), which takes the latest snapshot under a mutex held only for one shared_ptr copy, and renders from
/// its own play cursors, which only it touches. Snapshots are freed on the game thread once the output no
/// longer holds them, so the output thread never frees memory. With no output (headless runs, tests) nobody
/// calls mix(): sources still advance their voices on game time, so "is playing" is the same everywhere,
/// and clips that were never synthesised stay so (headless runs only record what was played).
class AudioMixer {
public:
    /// The game's mixer.
    static AudioMixer& shared();

    /// A mixer of its own (tests); the game uses shared().
    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Game thread.
    /// An output (the desktop's audio device) listens from now on: the clips of the voices already playing
    /// are synthesised, as are those started later. detachOutput when it closes.
    void attachOutput();
    void detachOutput();
    /// Starts a voice of `clip` at `positionSeconds` into it and records it in played(); returns its id
    /// (never 0).
    std::uint64_t start(const AudioClip& clip, double positionSeconds, float gain, float rate, bool loop);
    /// Changes a voice's gain (0 to 1), rate (>= 0) and looping; publishes only when something changed.
    void update(std::uint64_t id, float gain, float rate, bool loop);
    /// Stops a voice; an unknown or stopped id is no change.
    void stop(std::uint64_t id);
    /// Voices started and not stopped.
    int voiceCount() const { return static_cast<int>(voices_.size()); }
    /// Every sound started, in order.
    const std::vector<PlayedSound>& played() const { return played_; }
    /// Forgets the record (a long desktop session may, as nothing there reads it).
    void clearPlayed() { played_.clear(); }

    // Output thread (one at a time).
    /// Writes `frames` mono samples (-1 to 1) at `sampleRate` Hz into `out`, replacing what was there: the
    /// sum of every live voice, resampled to the output rate. Takes no lock but a one-copy mutex; never
    /// allocates while fewer than 64 voices play.
    void mix(float* out, int frames, int sampleRate);

private:
    struct Snapshot {
        std::vector<MixVoice> voices;
    };
    struct Cursor {
        std::uint64_t id = 0;
        double position = 0.0;  // samples into the clip
        bool ended = false;
        bool seen = false;
    };

    void publish();

    // Game thread only.
    std::vector<MixVoice> voices_;
    std::vector<PlayedSound> played_;
    std::vector<std::shared_ptr<const Snapshot>> published_;               // kept until the output lets go
    std::vector<std::pair<std::uint64_t, Ref<const AudioClip>>> unheard_;  // voices started with no output
    int outputs_ = 0;
    std::uint64_t nextId_ = 1;

    // The hand-over.
    std::mutex handoff_;
    std::shared_ptr<const Snapshot> latest_;

    // Output thread only.
    std::vector<Cursor> cursors_;
};

}  // namespace tenacts
