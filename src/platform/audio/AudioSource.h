// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tenacts {

/// Which of the player's settings a source follows, besides its own volume and mute.
enum class AudioChannel {
    /// Its own volume and mute only (a source that a component drives itself, such as the level's music).
    Own,
    /// A sound effect: the effects volume and the mute, as named sounds.
    Effects,
    /// Music: the music volume and the mute.
    Music,
};

/// The player's settings as the sources see them; the game hands them over whenever they change.
struct AudioChannelSettings {
    /// 0 to 1
    float effectsVolume = 1.0f;
    /// 0 to 1
    float musicVolume = 1.0f;
    bool muted = false;
};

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
    /// Authored: plays `clip` each time the component becomes active and enabled. Off unless authored:
    /// a source makes no sound on its own at creation.
    bool playOnAwake = false;
    /// Authored: the settings it follows (effects or music volume, and mute) on top of its own.
    AudioChannel channel = AudioChannel::Own;

    /// The player's settings for every source with a channel; sounding sources follow from the next frame.
    /// Main thread; the game calls it when the settings are read or changed.
    static void setChannelSettings(const AudioChannelSettings& settings) { channelSettings_ = settings; }
    static const AudioChannelSettings& channelSettings() { return channelSettings_; }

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
    /// The loudness play()'s clip sounds at now, 0 to 1: volume, mute and the channel's settings.
    float gain() const { return gainFor(main_); }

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

    static inline AudioChannelSettings channelSettings_;

    bool hasMain_ = false;
    Voice main_;
    std::vector<Voice> oneShots_;
};

}  // namespace tenacts
