// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"

namespace tenacts {

/// A sound: mono float samples at AudioClip::sampleRate. Made at start-up (AudioClipLibrary) or by tests;
/// its samples never change after construction, so the mixer's thread may read them while the game runs.
class AudioClip final : public Object {
public:
    /// Samples per second of every clip.
    static constexpr int sampleRate = 44100;

    /// `samples` are mono, -1 to 1, at sampleRate.
    AudioClip(std::string name, std::vector<float> samples);

    const std::string& name() const { return name_; }
    /// Seconds.
    double length() const { return static_cast<double>(samples_->size()) / sampleRate; }
    /// The samples, shared with the mixer (which keeps them alive while it reads them).
    const std::vector<float>& samples() const { return *samples_; }
    const std::shared_ptr<const std::vector<float>>& sharedSamples() const { return samples_; }

private:
    std::string name_;
    std::shared_ptr<const std::vector<float>> samples_;
};

}  // namespace tenacts
