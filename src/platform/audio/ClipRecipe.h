// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tenacts {

/// The shape of one oscillator period.
enum class Waveform { Sine, Square, Triangle, Saw, Noise };

/// One step of a layer's note sequence.
struct ToneNote {
    /// Hz; 0 is a rest.
    float frequency = 0.0f;
    /// Length in beats of the layer's tempo (> 0).
    float beats = 1.0f;
};

/// One voice of a clip: an oscillator with a pitch sweep or a note sequence, shaped by an envelope.
struct ToneLayer {
    Waveform wave = Waveform::Sine;
    /// Hz at the start and at the end of the layer (an even sweep in pitch); for noise, how many times a
    /// second a new random value is drawn (low rumbles, high hisses). Ignored when `notes` are given.
    float frequencyStart = 440.0f;
    float frequencyEnd = 440.0f;
    /// Peak level, 0 to 1.
    float volume = 0.5f;
    /// Seconds from silence to the peak, at the layer's start and at every note's start.
    float attack = 0.005f;
    /// Seconds from the peak back to silence after the attack; 0 holds the peak to the end.
    float decay = 0.0f;
    /// Seconds into the clip at which the layer begins.
    float start = 0.0f;
    /// Beats per minute of `notes`.
    float tempo = 120.0f;
    /// When not empty, the layer plays these notes in order, repeated until the clip ends.
    std::vector<ToneNote> notes;
};

/// How to synthesise one clip: its name, its length and the layers summed into it.
struct ClipRecipe {
    std::string name;
    /// Seconds (> 0).
    float length = 1.0f;
    std::vector<ToneLayer> layers;
};

/// Renders a recipe into mono samples at AudioClip::sampleRate, -1 to 1. The same recipe always gives the
/// same samples, bit for bit (noise comes from a generator seeded by the clip's name).
std::vector<float> synthesize(const ClipRecipe& recipe);
/// How many samples synthesize(recipe) gives, without synthesising.
std::size_t sampleCountOf(const ClipRecipe& recipe);

/// The frequency in Hz of a note name such as "A4", "C#5" or "Bb3" (octave -1 to 9), or a negative value
/// when the name is not a note.
float noteFrequency(const std::string& name);

}  // namespace tenacts
