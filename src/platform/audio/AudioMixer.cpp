// SPDX-License-Identifier: MIT
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Engine.h"

namespace tenacts {
namespace {
constexpr std::size_t kReservedVoices = 64;
}

AudioMixer& AudioMixer::shared() {
    // Never destroyed: an output thread may still be mixing while the program exits.
    static AudioMixer* mixer = new AudioMixer;
    return *mixer;
}

AudioMixer::AudioMixer() : latest_(std::make_shared<const Snapshot>()) {
    cursors_.reserve(kReservedVoices);
    voices_.reserve(kReservedVoices);
}

AudioMixer::~AudioMixer() = default;

std::uint64_t AudioMixer::start(const AudioClip& clip, double positionSeconds, float gain, float rate,
                                bool loop) {
    const std::uint64_t id = nextId_++;
    // With nobody to hear it, a clip not yet synthesised is left so: the voice only keeps time.
    std::shared_ptr<const std::vector<float>> samples;
    if (outputs_ > 0 || clip.isSynthesised()) {
        samples = clip.sharedSamples();
    } else {
        unheard_.emplace_back(id, Ref<const AudioClip>(&clip));
    }
    voices_.push_back({id, std::move(samples), std::max(0.0, positionSeconds) * AudioClip::sampleRate,
                       std::clamp(gain, 0.0f, 1.0f), std::max(0.0f, rate), loop});
    const Engine* engine = Engine::currentOrNull();
    played_.push_back({clip.name(), engine ? engine->unscaledTime() : 0.0, voices_.back().gain});
    publish();
    return id;
}

void AudioMixer::attachOutput() {
    ++outputs_;
    if (unheard_.empty()) return;
    for (const auto& [id, clip] : unheard_) {
        const AudioClip* c = clip.get();
        if (!c) continue;
        for (MixVoice& v : voices_) {
            if (v.id == id) v.samples = c->sharedSamples();
        }
    }
    unheard_.clear();
    publish();
}

void AudioMixer::detachOutput() {
    outputs_ = std::max(0, outputs_ - 1);
}

void AudioMixer::update(std::uint64_t id, float gain, float rate, bool loop) {
    gain = std::clamp(gain, 0.0f, 1.0f);
    rate = std::max(0.0f, rate);
    for (MixVoice& v : voices_) {
        if (v.id != id) continue;
        if (v.gain == gain && v.rate == rate && v.loop == loop) return;
        v.gain = gain;
        v.rate = rate;
        v.loop = loop;
        publish();
        return;
    }
}

void AudioMixer::stop(std::uint64_t id) {
    std::erase_if(unheard_, [id](const auto& entry) { return entry.first == id; });
    const auto removed = std::erase_if(voices_, [id](const MixVoice& v) { return v.id == id; });
    if (removed > 0) publish();
}

void AudioMixer::publish() {
    auto next = std::make_shared<const Snapshot>(Snapshot{voices_});
    {
        std::lock_guard lock(handoff_);
        latest_ = next;
    }
    published_.push_back(std::move(next));
    // A snapshot held only here is neither the latest nor in the output's hands, and the output can no longer
    // take it (it only ever copies latest_), so it can go.
    std::erase_if(published_, [](const std::shared_ptr<const Snapshot>& s) { return s.use_count() == 1; });
}

void AudioMixer::mix(float* out, int frames, int sampleRate) {
    if (frames <= 0) return;
    std::fill(out, out + frames, 0.0f);
    if (sampleRate <= 0) return;
    std::shared_ptr<const Snapshot> snapshot;
    {
        std::lock_guard lock(handoff_);
        snapshot = latest_;
    }
    for (Cursor& c : cursors_) c.seen = false;
    for (const MixVoice& v : snapshot->voices) {
        auto it =
            std::find_if(cursors_.begin(), cursors_.end(), [&](const Cursor& c) { return c.id == v.id; });
        if (it == cursors_.end()) {
            cursors_.push_back({v.id, v.startPosition, false, false});
            it = cursors_.end() - 1;
        }
        Cursor& cursor = *it;
        cursor.seen = true;
        if (!v.samples) continue;  // started before any output listened, and its clip was gone since
        const std::vector<float>& samples = *v.samples;
        const double size = static_cast<double>(samples.size());
        // A muted voice still advances, so that unmuting it picks up where the game thinks it is.
        if (cursor.ended || samples.empty()) continue;
        const double step = static_cast<double>(v.rate) * AudioClip::sampleRate / sampleRate;
        double pos = cursor.position;
        for (int i = 0; i < frames; ++i) {
            if (pos >= size) {
                if (!v.loop || step <= 0.0) {
                    cursor.ended = true;
                    break;
                }
                pos = std::fmod(pos, size);
            }
            const auto index = static_cast<std::size_t>(pos);
            const double frac = pos - static_cast<double>(index);
            const float a = samples[index];
            const std::size_t nextIndex = index + 1 < samples.size() ? index + 1 : (v.loop ? 0 : index);
            const float b = samples[nextIndex];
            out[i] += v.gain * static_cast<float>(a + (b - a) * frac);
            pos += step;
        }
        cursor.position = pos;
    }
    // Voices gone from the set were stopped by the game.
    std::erase_if(cursors_, [](const Cursor& c) { return !c.seen; });
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace tenacts
