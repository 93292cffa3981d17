// SPDX-License-Identifier: MIT
#include "platform/audio/AudioClip.h"

#include <utility>

namespace tenacts {

// The count is taken before the vector is moved from, because sampleCount_ is declared ahead of
// samples_.
AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)),
      sampleCount_(samples.size()),
      samples_(std::make_shared<const std::vector<float>>(std::move(samples))) {}

AudioClip::AudioClip(ClipRecipe recipe)
    : name_(recipe.name), sampleCount_(sampleCountOf(recipe)), recipe_(std::move(recipe)) {}

const std::shared_ptr<const std::vector<float>>& AudioClip::sharedSamples() const {
    // Only the recipe constructor leaves samples_ null, so recipe_ is set whenever this line
    // dereferences it.
    if (!samples_) samples_ = std::make_shared<const std::vector<float>>(synthesize(*recipe_));
    return samples_;
}

}  // namespace tenacts
