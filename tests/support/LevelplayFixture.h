// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "feedback/AudioSystem.h"
#include "feedback/NotificationScript.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/kit/GameFlowManager.h"
#include "platform/kit/PlatformerCharacter.h"
#include "platform/render/Picture.h"
#include "platform/services/AdvertisingService.h"
#include "platform/services/PreferencesStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "progress/GamePlayUI.h"
#include "progress/LevelValues.h"
#include "progress/SaveLastAct.h"
#include "support/GameFixture.h"
#include "support/OwnedAssets.h"

namespace tenacts::testing {

/// What a playable scene built by LevelplayFixture::play holds, refreshed each time the scene loads.
struct PlayScene {
    Ref<GamePlayUI> ui;
    Ref<LevelValues> values;
    Ref<TextLabel> timer;
    Ref<TextLabel> rank;
    Ref<TextLabel> title;
    Ref<TextLabel> deaths;
    Ref<TextLabel> progress;
    Ref<GameObject> progressHolder;
    Ref<GameObject> muteImage;
    Ref<GameObject> soundImage;
    Ref<AudioSource> music;
    Ref<AudioSystem> sounds;
    Ref<NotificationScript> banner;
    Ref<GameObject> bannerHolder;
    Ref<TextLabel> bannerText;
    Ref<Image> bannerImage;
    Ref<SaveLastAct> save;
    Ref<GameFlowManager> flow;
};

/// How LevelplayFixture::play builds a scene.
struct PlaySetup {
    /// Authored thresholds, seconds, before LevelValues scales them.
    int perfect = 20;
    int gold = 40;
    int silver = 60;
    int bronze = 80;
    /// 0: no SaveLastAct in the scene.
    int levelNum = 0;
    std::vector<std::string> musicTracks{};
    bool startMuted = false;
    /// Run inside the scene's build, before and after the standard objects (extra objects for one test).
    std::function<void()> before{};
    std::function<void(PlayScene&)> extra{};
};

/// A GameFixture with the game's shared services emptied around each test (store, mixer record,
/// advertising requests, banner record), clips and pictures made on demand, and playable scenes built
/// in code with the display, the level values, the sound and banner services and their tables.
class LevelplayFixture : public GameFixture {
protected:
    /// Every named sound of the game gets a row whose clip carries the same name.
    static inline const std::vector<std::string> kSoundNames = {"star",   "downgrade", "Achievement", "Click",
                                                                "splash", "land",      "glass"};

    void SetUp() override { resetServices(); }
    void TearDown() override {
        GameFixture::TearDown();
        resetServices();
    }

    PreferencesStore& store() { return PreferencesStore::shared(); }

    /// A silent clip of `seconds` length, owned by the fixture.
    Ref<AudioClip> clip(const std::string& name, double seconds = 0.1) { return assets_.clip(name, seconds); }
    Ref<Picture> picture(const std::string& name) { return assets_.picture(name); }

    /// Names of the clips started since the test began, in order.
    static std::vector<std::string> played() {
        std::vector<std::string> names;
        for (const PlayedSound& s : AudioMixer::shared().played()) names.push_back(s.clip);
        return names;
    }
    static int playedCount(const std::string& clipName) {
        int n = 0;
        for (const PlayedSound& s : AudioMixer::shared().played()) n += s.clip == clipName ? 1 : 0;
        return n;
    }
    static int adRequests(AdRequestKind kind) {
        int n = 0;
        for (const AdRequest& r : AdvertisingService::shared().requests()) n += r.kind == kind ? 1 : 0;
        return n;
    }

    /// The kit's sequence for one death: the died event, then the revival at the checkpoint.
    static void die() {
        PlatformerCharacter::diedEvent.raise();
        PlatformerCharacter::revivedEvent.raise();
    }

    /// Loads (now) a scene built in code under `name`; a reload asked by the game rebuilds it the same way.
    PlayScene& play(const std::string& name, PlaySetup setup = {}) {
        engine.scenes().addBuiltScene(name, [this, setup] { build(setup); });
        engine.scenes().loadNow(name);
        return scene;
    }
    /// Loads a scene built in code that holds only what `build` makes.
    void loadBuilt(const std::string& name, std::function<void()> build) {
        engine.scenes().addBuiltScene(name, std::move(build));
        engine.scenes().loadNow(name);
    }

    PlayScene scene;

private:
    void resetServices() {
        PreferencesStore::shared().close();
        AudioMixer::shared().clearPlayed();
        AudioSource::setChannelSettings({});
        AdvertisingService::shared().reset();
        NotificationScript::clearShownTexts();
    }

    void build(const PlaySetup& setup) {
        scene = PlayScene{};
        if (setup.before) setup.before();
        auto label = [](GameObject& parent, const std::string& name) {
            GameObject& o = GameObject::create(name);
            o.transform().setParent(&parent.transform());
            return Ref<TextLabel>(o.addComponent<TextLabel>());
        };

        GameObject& services = GameObject::create("Services");
        auto& sounds = services.addComponent<AudioSystem>();
        for (const std::string& n : kSoundNames) sounds.Audios.push_back(audio{n, clip(n), 1.0f, 1.0f});
        scene.sounds = sounds;
        scene.flow = services.addComponent<GameFlowManager>();

        GameObject& hud = GameObject::create("HUD");
        scene.timer = label(hud, "Timer");
        scene.rank = label(hud, "Rank");
        scene.title = label(hud, "Title");
        scene.deaths = label(hud, "Deaths");
        GameObject& holder = GameObject::create("ProgressHolder");
        holder.transform().setParent(&hud.transform());
        scene.progressHolder = holder;
        scene.progress = label(holder, "Progress");

        GameObject& banner = GameObject::create("Banner");
        scene.bannerHolder = banner;
        scene.bannerText = banner.addComponent<TextLabel>();
        scene.bannerImage = banner.addComponent<Image>();
        auto& notes = services.addComponent<NotificationScript>();
        notes.NotifHolder = banner;
        notes.NotifName = scene.bannerText;
        notes.NotifImage = scene.bannerImage;
        notes.Notifications = {Notifs{"Star", picture("star")}, Notifs{"Death", picture("skull")},
                               Notifs{"Heads", picture("head")}};
        scene.banner = notes;

        GameObject& level = GameObject::create("Level");
        auto& music = level.addComponent<AudioSource>();
        music.playOnAwake = false;
        scene.music = music;
        auto& values = level.addComponent<LevelValues>();
        values.PerfectTimer = setup.perfect;
        values.GoldTime = setup.gold;
        values.SilverTimer = setup.silver;
        values.BronzeTime = setup.bronze;
        values.PerfectTimer_Color = Color(0.1f, 0.9f, 0.9f);
        values.GoldTime_Color = Color(1.0f, 0.8f, 0.0f);
        values.SilverTimer_Color = Color(0.7f, 0.7f, 0.7f);
        values.BronzeTime_Color = Color(0.6f, 0.4f, 0.2f);
        values.Music = music;
        for (const std::string& track : setup.musicTracks) values.LevelMusic.push_back(clip(track, 1.0));
        values.StartMuted = setup.startMuted;
        GameObject& muteFace = GameObject::create("MuteImage");
        GameObject& soundFace = GameObject::create("SoundImage");
        values.MuteImage = muteFace;
        values.SoundImage = soundFace;
        scene.muteImage = muteFace;
        scene.soundImage = soundFace;
        scene.values = values;

        auto& ui = hud.addComponent<GamePlayUI>();
        ui.TimerUI = scene.timer;
        ui.RankName = scene.rank;
        ui.ActName = scene.title;
        ui.deathsCount = scene.deaths;
        ui.LevelsProgress = scene.progress;
        ui.ProgressHolder = holder;
        ui.Values = values;
        scene.ui = ui;

        if (setup.levelNum > 0) {
            auto& save = level.addComponent<SaveLastAct>();
            save.LevelNum = setup.levelNum;
            scene.save = save;
        }
        if (setup.extra) setup.extra(scene);
    }

    OwnedAssets assets_;
};

}  // namespace tenacts::testing
