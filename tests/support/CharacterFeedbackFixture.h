// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "feedback/AudioSystem.h"
#include "feedback/NotificationScript.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/services/PreferencesStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "support/KitScene.h"
#include "support/OwnedAssets.h"

namespace tenacts::testing {

/// The kit's character fixture with the game's sound and banner services in the scene, and the store,
/// the mixer's record and the banner record emptied around each test: for the abilities and level
/// objects that hurt, bounce or carry the character and tell the player so.
class CharacterFeedbackFixture : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        resetServices();
        store().setFloat("EffectVolumA", 1.0f);
        GameObject& services = object("Services");
        auto& sounds = services.addComponent<AudioSystem>();
        for (const char* n : {"land", "Bounce"})
            sounds.Audios.push_back(audio{n, assets_.clip(n), 1.0f, 1.0f});
        GameObject& banner = object("Banner");
        auto& notes = services.addComponent<NotificationScript>();
        notes.NotifHolder = banner;
        notes.NotifName = banner.addComponent<TextLabel>();
        notes.NotifImage = banner.addComponent<Image>();
        notes.Notifications = {Notifs{"Heads", assets_.picture("head")}};
    }
    void TearDown() override {
        KitFixture::TearDown();
        resetServices();
    }

    static PreferencesStore& store() { return PreferencesStore::shared(); }

    /// The banners shown since the test began, as their texts.
    static const std::vector<std::string>& banners() { return NotificationScript::shownTexts(); }

private:
    static void resetServices() {
        PreferencesStore::shared().close();
        AudioMixer::shared().clearPlayed();
        AudioSource::setChannelSettings({});
        NotificationScript::clearShownTexts();
    }

    OwnedAssets assets_;
};

}  // namespace tenacts::testing
