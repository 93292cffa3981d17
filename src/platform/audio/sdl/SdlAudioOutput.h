// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

namespace tenacts {

class AudioMixer;

/// The desktop's sound: an SDL audio device at 44.1 kHz, float samples, mono or stereo, whose callback
/// mixes the game's voices. No device (no sound card, no audio server) is silence, not an error.
/// Made and destroyed on the main thread; the callback runs on SDL's audio thread.
class SdlAudioOutput {
public:
    /// Samples per second asked of the device.
    static constexpr int kSampleRate = 44100;
    /// Sample frames per callback (about 12 ms at 44.1 kHz).
    static constexpr int kBufferFrames = 512;

    /// Opens the default output device and starts it; when that fails, writes one log line and stays silent.
    /// `mixer` must outlive this.
    explicit SdlAudioOutput(AudioMixer& mixer);
    /// Stops the device; the callback has returned for good when this returns.
    ~SdlAudioOutput();
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    /// Whether a device is playing (false: silent).
    bool isOpen() const { return device_ != 0; }
    /// What the device was opened with (0 when closed).
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }

    /// Silences the output from the next callback on (window in the background); voices then wait where
    /// they are, as the game does. Any thread.
    void setMuted(bool muted) { muted_.store(muted); }
    /// Whether the output is silenced now. Any thread.
    bool muted() const { return muted_.load(); }

    /// The callback's work: `frames` frames of `channels` interleaved samples (-1 to 1) at `sampleRate`,
    /// the mono mix copied to every channel, or silence when `muted`. `mono` is scratch of at least
    /// `frames` samples (the callback never allocates).
    static void render(AudioMixer& mixer, float* out, int frames, int channels, int sampleRate, bool muted,
                       std::vector<float>& mono);

private:
    static void callback(void* self, std::uint8_t* stream, int bytes);

    AudioMixer& mixer_;
    std::uint32_t device_ = 0;
    int channels_ = 0;
    int sampleRate_ = 0;
    bool ownsSubsystem_ = false;
    std::atomic<bool> muted_{false};
    std::vector<float> mono_;
};

}  // namespace tenacts
