// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioMixer.h"

namespace tenacts::testing {

/// The names of the clips the game's mixer started since the spy was made, in order.
class AudioSpy {
public:
    AudioSpy() : start_(AudioMixer::shared().played().size()) {}

    std::vector<std::string> clips() const {
        const auto& played = AudioMixer::shared().played();
        std::vector<std::string> names;
        for (std::size_t i = start_; i < played.size(); ++i) names.push_back(played[i].clip);
        return names;
    }
    /// How many times the clip of that name was started since the spy was made.
    int count(const std::string& clip) const {
        const auto& played = AudioMixer::shared().played();
        int n = 0;
        for (std::size_t i = start_; i < played.size(); ++i) n += played[i].clip == clip ? 1 : 0;
        return n;
    }

private:
    std::size_t start_;
};

}  // namespace tenacts::testing
