// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "feedback/AudioSystem.h"
#include "platform/services/AddressOpener.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "support/LevelplayFixture.h"

namespace tenacts::testing {

/// The level-play fixture (emptied store, mixer record, advertising requests) with addresses recorded
/// instead of opened, and small helpers for the hub map's and the menus' scenes built in code.
class HubFixture : public LevelplayFixture {
protected:
    void SetUp() override {
        LevelplayFixture::SetUp();
        AddressOpener::setMode(AddressOpener::Mode::Record);
        AddressOpener::clearRequests();
    }
    void TearDown() override {
        LevelplayFixture::TearDown();
        AddressOpener::clearRequests();
    }

    /// A child object of `parent` (a mark, a panel), shown unless asked otherwise.
    GameObject& child(GameObject& parent, const std::string& name, bool shown = true) {
        GameObject& go = object(name);
        go.transform().setParent(&parent.transform(), false);
        go.setActive(shown);
        return go;
    }
    Ref<TextLabel> label(GameObject& parent, const std::string& name) {
        return child(parent, name).addComponent<TextLabel>();
    }
    Ref<Image> image(GameObject& parent, const std::string& name) {
        return child(parent, name).addComponent<Image>();
    }
    /// The scene's sound service, with every named sound of the game, heard at full volume.
    Ref<AudioSystem> sounds() {
        store().setFloat("EffectVolumA", 1.0f);
        auto& system = object("Sounds").addComponent<AudioSystem>();
        for (const std::string& n : kSoundNames) system.Audios.push_back(audio{n, clip(n), 1.0f, 1.0f});
        return system;
    }
    /// Shown state of each object, in order.
    static std::vector<bool> shown(const std::vector<Ref<GameObject>>& objects) {
        std::vector<bool> states;
        for (const Ref<GameObject>& o : objects) states.push_back(o->activeSelf());
        return states;
    }
};

}  // namespace tenacts::testing
