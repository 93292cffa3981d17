// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/ClipRecipe.h"
#include "platform/engine/Object.h"

namespace tenacts {

/// A sound: mono float samples at AudioClip::sampleRate. Made from a recipe (AudioClipLibrary), whose
/// samples are synthesised when they are first asked for (the mixer does when the clip is played with an
/// output to hear it), or from samples (tests). Once made, the samples never change, so the mixer's thread
/// may read them while the game runs.
class AudioClip final : public Object {
public:
    /// Samples per second of every clip.
    static constexpr int sampleRate = 44100;

    /// `samples` are mono, -1 to 1, at sampleRate.
    AudioClip(std::string name, std::vector<float> samples);
    /// A clip of the recipe's name and length, synthesised on first use.
    explicit AudioClip(ClipRecipe recipe);

    const std::string& name() const { return name_; }
    /// Seconds (known without synthesising).
    double length() const { return static_cast<double>(sampleCount_) / sampleRate; }
    /// Whether the samples exist yet.
    bool isSynthesised() const { return samples_ != nullptr; }
    /// The samples, shared with the mixer (which keeps them alive while it reads them). The first call
    /// synthesises them: main thread only.
    const std::vector<float>& samples() const { return *sharedSamples(); }
    const std::shared_ptr<const std::vector<float>>& sharedSamples() const;

private:
    std::string name_;
    std::size_t sampleCount_ = 0;
    std::optional<ClipRecipe> recipe_;  // until synthesised
    mutable std::shared_ptr<const std::vector<float>> samples_;
};

}  // namespace tenacts
