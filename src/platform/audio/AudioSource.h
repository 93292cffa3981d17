// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tenacts {

/// Plays clips on its object. Playback advances by the engine's unscaled frame time times `pitch`, so music
/// goes on while the game is paused (time scale 0), and a fixed frame time gives the same "is playing" in
/// headless runs as on the desktop. Sounds started during a frame begin advancing on the next frame.
/// Main thread only.
class AudioSource : public Component {
public:
    /// The clip play() plays; giving it another clip stops the one playing (at the next frame).
    Ref<AudioClip> clip;
    /// Loudness, 0 to 1 (values outside are clamped when played).
    float volume = 1.0f;
    /// Playback speed factor: 1 as recorded, 2 an octave up and twice as fast; negative reads as 0.
    float pitch = 1.0f;
    /// Silences the source; it still plays (and ends) as if heard.
    bool mute = false;
    /// play() starts `clip` over again each time it ends instead of stopping (one-shots never loop).
    bool loop = false;
    /// Plays `clip` each time the component becomes active and enabled.
    bool playOnAwake = true;

    AudioSource() = default;
    ~AudioSource() override;

    /// Plays `clip` from its start, replacing what play() played before (one-shots go on). Does nothing
    /// without a clip or while the component is not active and enabled.
    void play();
    /// Plays `sound` once at `volume` × `volumeScale` (0 to 1), overlapping anything else this source plays;
    /// stop() ends it too. Does nothing without a clip or while the component is not active and enabled.
    void playOneShot(const Ref<AudioClip>& sound, float volumeScale = 1.0f);
    /// Ends everything this source plays.
    void stop();
    /// True while play()'s clip or any one-shot is still sounding.
    bool isPlaying() const;
    /// Seconds into the clip play() started (0 when it is not playing).
    double time() const;

    /// Moments: enabling plays on awake, disabling stops, every frame advances on unscaled time.
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    struct Voice {
        Ref<AudioClip> clip;
        std::uint64_t mixerId = 0;
        double position = 0.0;  // seconds into the clip
        std::uint64_t startFrame = 0;
        float volumeScale = 1.0f;
    };

    float gainFor(const Voice& v) const;
    float rate() const;
    Voice startVoice(const Ref<AudioClip>& sound, float volumeScale, bool looping);
    void endVoice(Voice& v);

    bool hasMain_ = false;
    Voice main_;
    std::vector<Voice> oneShots_;
};

}  // namespace tenacts
