// SPDX-License-Identifier: MIT
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/AudioMixer.h"
#include "platform/engine/Time.h"

namespace tenacts {

AudioSource::~AudioSource() {
    // Normally onDisable has stopped everything; a source destroyed before it ever went live has nothing.
    stop();
}

float AudioSource::gainFor(const Voice& v) const {
    if (mute) return 0.0f;
    float setting = 1.0f;
    if (channel != AudioChannel::Own) {
        const AudioChannelSettings& s = channelSettings_;
        if (s.muted) return 0.0f;
        setting = std::clamp(channel == AudioChannel::Music ? s.musicVolume : s.effectsVolume, 0.0f, 1.0f);
    }
    return setting * std::clamp(volume, 0.0f, 1.0f) * std::clamp(v.volumeScale, 0.0f, 1.0f);
}

float AudioSource::rate() const {
    return std::max(0.0f, pitch);
}

AudioSource::Voice AudioSource::startVoice(const Ref<AudioClip>& sound, float volumeScale, bool looping) {
    // The start frame is stored so that onUpdate can skip advancing the voice in the frame it
    // began.
    Voice v{sound, 0, 0.0, Time::frameCount(), volumeScale};
    v.mixerId = AudioMixer::shared().start(*sound, 0.0, gainFor(v), rate(), looping);
    return v;
}

void AudioSource::endVoice(Voice& v) {
    if (v.mixerId != 0) AudioMixer::shared().stop(v.mixerId);
    // Mixer ids start at 1, so 0 marks a voice already ended and a second call does nothing.
    v.mixerId = 0;
}

void AudioSource::play() {
    if (!clip || !isActiveAndEnabled()) return;
    // The old voice must end before main_ is overwritten, or its mixer id would be lost and
    // nothing could stop it.
    if (hasMain_) endVoice(main_);
    main_ = startVoice(clip, 1.0f, loop);
    hasMain_ = true;
}

void AudioSource::playOneShot(const Ref<AudioClip>& sound, float volumeScale) {
    if (!sound || !isActiveAndEnabled()) return;
    oneShots_.push_back(startVoice(sound, volumeScale, false));
}

void AudioSource::stop() {
    if (hasMain_) endVoice(main_);
    hasMain_ = false;
    for (Voice& v : oneShots_) endVoice(v);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    return hasMain_ || !oneShots_.empty();
}

double AudioSource::time() const {
    return hasMain_ ? main_.position : 0.0;
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::onUpdate() {
    const double dt = Time::unscaledDeltaTime();
    const std::uint64_t frame = Time::frameCount();
    AudioMixer& mixer = AudioMixer::shared();
    // Advances a voice; false once it has ended.
    const auto advance = [&](Voice& v, bool looping) {
        const AudioClip* c = v.clip.get();
        if (!c) return false;  // its clip was unloaded
        if (v.startFrame != frame) v.position += dt * rate();
        const double length = c->length();
        // A looping 2 s clip at 2.3 s wraps to 0.3 s, keeping the overshoot. Zero length ends even
        // a loop, as fmod by 0 gives NaN.
        if (v.position >= length) {
            if (!looping || length <= 0.0) return false;
            v.position = std::fmod(v.position, length);
        }
        // Only gain, rate and looping are passed on; the mixer keeps its own play position, while
        // this one decides when the voice ends.
        mixer.update(v.mixerId, gainFor(v), rate(), looping);
        return true;
    };

    // The clip comparison comes first, so a voice whose clip was swapped ends without advancing;
    // the new clip waits for play().
    if (hasMain_ && (main_.clip != clip || !advance(main_, loop))) {
        endVoice(main_);
        hasMain_ = false;
    }
    // Compacts in place, keeping order: if the middle of three voices ends, the third moves to
    // index 1 and the resize leaves two.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < oneShots_.size(); ++i) {
        if (!advance(oneShots_[i], false)) {
            endVoice(oneShots_[i]);
            continue;
        }
        if (kept != i) oneShots_[kept] = std::move(oneShots_[i]);
        ++kept;
    }
    oneShots_.resize(kept);
}

}  // namespace tenacts
