// SPDX-License-Identifier: MIT
#include "platform/audio/AudioClip.h"

#include <utility>

namespace tenacts {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::make_shared<const std::vector<float>>(std::move(samples))) {}

}  // namespace tenacts
