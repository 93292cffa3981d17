// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Ref.h"
#include "platform/render/Picture.h"

namespace tenacts::testing {

/// Clips and pictures made on demand for scenes built in code, kept alive as long as the holder.
class OwnedAssets {
public:
    /// A silent clip of `seconds` length.
    Ref<AudioClip> clip(const std::string& name, double seconds = 0.1) {
        const auto count = static_cast<std::size_t>(seconds * AudioClip::sampleRate);
        clips_.push_back(std::make_unique<AudioClip>(name, std::vector<float>(count, 0.0f)));
        return Ref<AudioClip>(clips_.back().get());
    }
    /// An empty picture.
    Ref<Picture> picture(const std::string& name) {
        pictures_.push_back(std::make_unique<Picture>(name, std::vector<PictureShape>{}));
        return Ref<Picture>(pictures_.back().get());
    }

private:
    std::vector<std::unique_ptr<AudioClip>> clips_;
    std::vector<std::unique_ptr<Picture>> pictures_;
};

}  // namespace tenacts::testing
