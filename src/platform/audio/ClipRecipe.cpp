// SPDX-License-Identifier: MIT
#include "platform/audio/ClipRecipe.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/AudioClip.h"

namespace tenacts {
namespace {

constexpr double kRate = AudioClip::sampleRate;
// Short fades where a sound is cut off, so that note ends and clip ends do not click.
constexpr double kNoteRelease = 0.003;
constexpr double kClipFadeOut = 0.005;

// FNV-1a: a fixed seed per clip, so noise is the same on every machine and every run.
std::uint32_t seedFor(const std::string& name, std::size_t layer) {
    // The name is hashed first and the layer's index last, so two noise layers of one clip get
    // different seeds. Renaming a clip changes its noise.
    std::uint32_t h = 2166136261u;
    for (const char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    h = (h ^ static_cast<std::uint32_t>(layer + 1)) * 16777619u;
    // Zero must be avoided: xorshift maps 0 to 0, and the noise would be one constant value.
    return h == 0 ? 1u : h;
}

class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : state_(seed) {}
    float next() {
        // xorshift32: tiny, and exactly reproducible.
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Maps the 32-bit state onto -1 to 1: three quarters of the range, 3221225472, gives 0.75
        // * 2 - 1 = 0.5.
        return static_cast<float>(state_ / 4294967296.0 * 2.0 - 1.0);
    }

private:
    std::uint32_t state_;
};

// A stretch of samples from `from` up to but not including `to`. release is the fade at its end in
// seconds; 0 means none.
struct Segment {
    std::size_t from = 0;
    std::size_t to = 0;
    double frequencyStart = 440.0;
    double frequencyEnd = 440.0;
    double release = 0.0;
};

// phase is the position within one period, from 0 up to but not including 1. The triangle starts
// at its peak: 1 at phase 0, 0 at 0.25, -1 at 0.5. Noise ignores the phase and returns the value
// held by the caller.
double waveValue(Waveform wave, double phase, float held) {
    switch (wave) {
        case Waveform::Sine:
            return std::sin(2.0 * std::numbers::pi * phase);
        case Waveform::Square:
            return phase < 0.5 ? 1.0 : -1.0;
        case Waveform::Triangle:
            return 4.0 * std::abs(phase - 0.5) - 1.0;
        case Waveform::Saw:
            return 2.0 * phase - 1.0;
        case Waveform::Noise:
            return held;
    }
    return 0.0;
}

// Adds to what is already in out, so layers mix by summing. The envelope's time starts at the
// segment, which is why every note gets its own attack and decay.
void render(std::vector<float>& out, const ToneLayer& layer, const Segment& seg, NoiseSource& noise) {
    if (seg.to <= seg.from) return;
    const std::size_t n = seg.to - seg.from;
    // An even sweep in pitch: multiply the frequency by the same ratio every sample.
    const double ratio = (n > 1 && seg.frequencyStart > 0.0) ? std::pow(seg.frequencyEnd / seg.frequencyStart,
                                                                        1.0 / static_cast<double>(n - 1))
                                                             : 1.0;
    // The ratio uses n - 1 steps so that the last sample lands on the end frequency: 440 to 880
    // over 3 samples gives about 440, 622 and 880.
    double frequency = seg.frequencyStart;
    double phase = 0.0;
    float held = noise.next();
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double envelope = 1.0;
        if (layer.attack > 0.0f && t < layer.attack) {
            envelope = t / layer.attack;
        } else if (layer.decay > 0.0f) {
            // With attack 0.01 and decay 0.2, the level at 0.11 s is 1 - 0.1 / 0.2 = 0.5. With no
            // decay the envelope stays at 1.
            envelope = 1.0 - (t - layer.attack) / layer.decay;
            if (envelope <= 0.0) break;  // silent from here on
        }
        const double remaining = static_cast<double>(n - i) / kRate;
        // Scales the envelope rather than replacing it, so a note already decaying fades from its
        // current level.
        if (seg.release > 0.0 && remaining < seg.release) envelope *= remaining / seg.release;
        out[seg.from + i] += static_cast<float>(layer.volume * envelope * waveValue(layer.wave, phase, held));
        phase += frequency / kRate;
        // A period has ended. Subtracting the floor keeps the fraction, so the pitch does not
        // drift, and also copes with steps longer than a whole period. Noise draws its next value
        // only here, which is how frequency sets its rate.
        if (phase >= 1.0) {
            phase -= std::floor(phase);
            held = noise.next();
        }
        frequency *= ratio;
    }
}

// Rounds to the nearest sample and limits the result to 0 to total, so segments stay inside the
// buffer even when a note runs past the clip's end.
std::size_t sampleAt(double seconds, std::size_t total) {
    const double s = std::round(seconds * kRate);
    if (s <= 0.0) return 0;
    return std::min(total, static_cast<std::size_t>(s));
}

}  // namespace

std::size_t sampleCountOf(const ClipRecipe& recipe) {
    return sampleAt(recipe.length, static_cast<std::size_t>(-1));
}

std::vector<float> synthesize(const ClipRecipe& recipe) {
    const std::size_t total = sampleCountOf(recipe);
    std::vector<float> out(total, 0.0f);
    for (std::size_t index = 0; index < recipe.layers.size(); ++index) {
        const ToneLayer& layer = recipe.layers[index];
        // A fresh generator per layer keeps its noise independent of how many values other layers
        // drew. Within the layer, successive notes continue the same stream.
        NoiseSource noise(seedFor(recipe.name, index));
        if (layer.notes.empty()) {
            // A single tone runs to the clip's end and needs no release of its own, as the closing
            // fade covers it.
            render(out, layer,
                   {sampleAt(layer.start, total), total, layer.frequencyStart, layer.frequencyEnd, 0.0},
                   noise);
            continue;
        }
        if (layer.tempo <= 0.0f) continue;  // the manifest refuses it; a hand-made recipe just stays silent
        const double beat = 60.0 / layer.tempo;
        double t = layer.start;
        // The sequence repeats until the clip is full, so a short bass line can carry a long loop.
        for (std::size_t k = 0; t < recipe.length; k = (k + 1) % layer.notes.size()) {
            const ToneNote& note = layer.notes[k];
            // At tempo 120 a beat is 0.5 s, so a note of 2 beats lasts 1 s. The end becomes the
            // next note's start, and both go through the same rounding, so neighbours neither
            // overlap nor leave a gap.
            const double end = t + note.beats * beat;
            if (end <= t) break;  // a note without length would never fill the clip
            if (note.frequency > 0.0f) {
                render(
                    out, layer,
                    {sampleAt(t, total), sampleAt(end, total), note.frequency, note.frequency, kNoteRelease},
                    noise);
            }
            t = end;
        }
    }
    // Counts back from the end: with a fade of 220 samples the last is multiplied by 0 and the one
    // before by 1/220. An empty buffer gives a fade of 0, so total - 1 is never computed.
    const std::size_t fade = std::min(total, static_cast<std::size_t>(kClipFadeOut * kRate));
    for (std::size_t i = 0; i < fade; ++i)
        out[total - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    // Layers may sum past full scale: two at 0.8 in step reach 1.6 and are cut to 1.
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
    return out;
}

float noteFrequency(const std::string& name) {
    // Semitones above C, because octave numbers change at C; A and B are therefore the highest in
    // their octave.
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return -1.0f;
    int semitone = kSemitones[name[0] - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    // Whatever follows the letter and accidental must be exactly one digit or "-1". "C#" leaves an
    // empty text and is refused, and stoi below only meets text it can convert.
    const std::string octaveText = name.substr(i);
    if (octaveText != "-1" && (octaveText.size() != 1 || octaveText[0] < '0' || octaveText[0] > '9'))
        return -1.0f;
    const int octave = std::stoi(octaveText);
    // A4 gives 5 * 12 + 9 = 69, hence exactly 440 Hz; C4 gives 60, about 261.6 Hz. Accidentals may
    // cross an octave: Cb4 gives 59, the same as B3.
    const int midi = (octave + 1) * 12 + semitone;
    return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

}  // namespace tenacts
