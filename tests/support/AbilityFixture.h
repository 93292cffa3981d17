// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "feedback/AudioSystem.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "support/KitScene.h"

namespace tenacts::testing {

/// Kit scenes for the game's abilities: the kit's character and pieces built in code, plus the named
/// sounds the abilities play, with a record of what they played.
class AbilityFixture : public KitFixture {
protected:
    static inline const std::vector<std::string> kSoundNames = {
        "pole_swing", "pole_woosh", "ding", "cannon_Enter", "cannon_fire", "kick", "splash"};

    void SetUp() override {
        KitFixture::SetUp();
        AudioMixer::shared().clearPlayed();
        auto& sounds = object("Sounds").addComponent<AudioSystem>();
        for (const std::string& name : kSoundNames) {
            clips_.push_back(std::make_unique<AudioClip>(name, std::vector<float>(441, 0.0f)));
            sounds.Audios.push_back(audio{name, Ref<AudioClip>(clips_.back().get()), 1.0f, 1.0f});
        }
    }
    void TearDown() override {
        KitFixture::TearDown();
        AudioMixer::shared().clearPlayed();
    }

    static int playedCount(const std::string& name) {
        int n = 0;
        for (const PlayedSound& s : AudioMixer::shared().played()) n += s.clip == name ? 1 : 0;
        return n;
    }

private:
    std::vector<std::unique_ptr<AudioClip>> clips_;
};

}  // namespace tenacts::testing
