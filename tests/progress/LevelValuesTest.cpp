// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "feedback/OptionsScript.h"
#include "platform/kit/LevelLoader.h"
#include "support/LevelplayFixture.h"

namespace tenacts::testing {
namespace {

using LevelValuesMute = LevelplayFixture;
using LevelValuesMusic = LevelplayFixture;
using LevelValuesLeaving = LevelplayFixture;

TEST_F(LevelValuesMute, FirstFrameTakesOnlyAStoredOneAsMuted) {
    struct Row {
        int stored;
        bool muted;
        int storedAfter;
    };
    // Only 1 means muted. Other values, such as 2 and -3, count as not muted and are written back
    // as 0.
    for (const Row row : {Row{1, true, 1}, Row{0, false, 0}, Row{2, false, 0}, Row{-3, false, 0}}) {
        store().setInt("Mute", row.stored);
        // Cleared for each row so that a line logged by an earlier one cannot satisfy the check.
        log.clear();
        PlayScene& s = play("mission 1");
        frames(1);
        // The log carries the number as it was stored, before an odd value is replaced: a stored 2
        // logs "sound is 2" although the store then holds 0.
        const std::string line = "sound is " + std::to_string(row.stored);
        EXPECT_TRUE(log.contains(line)) << line;
        EXPECT_EQ(s.values->muted(), row.muted) << row.stored;
        EXPECT_EQ(s.music->mute, row.muted) << row.stored;
        EXPECT_EQ(s.muteImage->activeSelf(), row.muted) << row.stored;
        EXPECT_EQ(s.soundImage->activeSelf(), !row.muted) << row.stored;
        EXPECT_EQ(store().getInt("Mute"), row.storedAfter) << row.stored;
    }
}

TEST_F(LevelValuesMute, ToggleStoresTheStateAndSilencesNamedSounds) {
    PlayScene& s = play("mission 1");
    frames(1);
    // The same call works both ways: the first one mutes and the second, below, restores the
    // sound.
    s.values->Mute();
    EXPECT_EQ(store().getInt("Mute"), 1);
    EXPECT_TRUE(s.music->mute);
    EXPECT_TRUE(s.muteImage->activeSelf());
    EXPECT_FALSE(s.soundImage->activeSelf());
    s.sounds->PlaySound("star");
    EXPECT_TRUE(played().empty());

    s.values->Mute();
    EXPECT_EQ(store().getInt("Mute"), 0);
    EXPECT_FALSE(s.music->mute);
    EXPECT_FALSE(s.muteImage->activeSelf());
    s.sounds->PlaySound("star");
    // Exactly one entry, so the sound asked for while muted was dropped and not held back until
    // now.
    EXPECT_EQ(played(), std::vector<std::string>{"star"});
}

TEST_F(LevelValuesMusic, PlaysARandomTrackAndPicksAnotherWhenItEnds) {
    PlayScene& s = play("mission 1", {.musicTracks = {"track a", "track b"}});
    frames(1);
    ASSERT_TRUE(s.music->isPlaying());
    ASSERT_TRUE(s.music->clip);
    const auto isTrack = [](const std::string& n) { return n == "track a" || n == "track b"; };
    EXPECT_TRUE(isTrack(s.music->clip->name()));
    seconds(10.5);  // ten one-second tracks, one after another
    const std::vector<std::string> all = played();
    // The bound is a little under ten to leave slack for the change from one track to the next.
    EXPECT_GE(all.size(), 9u);
    EXPECT_TRUE(std::all_of(all.begin(), all.end(), isTrack));
    // The generator's seed is fixed, so this is the same every run; a pick that always took the first
    // track would never play the second.
    EXPECT_NE(std::find(all.begin(), all.end(), "track a"), all.end());
    EXPECT_NE(std::find(all.begin(), all.end(), "track b"), all.end());
    EXPECT_TRUE(s.music->isPlaying());
}

TEST_F(LevelValuesMusic, MusicThatWasStoppedComesBackOnTheNextFrame) {
    PlayScene& s = play("mission 1", {.musicTracks = {"track a"}, .startMuted = true});
    frames(1);
    EXPECT_FALSE(s.values->ActiveMusic);
    frames(1);
    EXPECT_TRUE(s.music->isPlaying());  // the every-frame check ignores ActiveMusic

    // No frame runs between this call and its checks, because the every-frame check would start
    // the music again and hide the stop.
    s.values->ActiveSound(false);
    EXPECT_FALSE(s.music->isPlaying());
    EXPECT_FALSE(s.values->ActiveMusic);
    s.values->ActiveSound(true);
    EXPECT_TRUE(s.values->ActiveMusic);
    EXPECT_TRUE(s.music->isPlaying());
}

TEST_F(LevelValuesMusic, FollowsTheStoredMusicVolumeOnEachNotice) {
    store().setFloat("MusicVolumeA", 0.25f);
    PlayScene& s = play("mission 1", {.musicTracks = {"track a"}});
    frames(1);
    EXPECT_FLOAT_EQ(s.music->volume, 0.25f);
    store().setFloat("MusicVolumeA", 0.75f);
    // Writing to the store alone changes nothing on the source; the new volume is taken over only
    // when the notice is raised.
    EXPECT_FLOAT_EQ(s.music->volume, 0.25f);
    OptionsScript::onOptionChanges.raise();
    EXPECT_FLOAT_EQ(s.music->volume, 0.75f);
}

TEST_F(LevelValuesMusic, ListensOnlyWhileItsSceneIsLoaded) {
    PlayScene& s = play("mission 1");
    frames(1);
    // Keeps a reference to the first scene's component, which turns empty once that component is
    // destroyed.
    const Ref<LevelValues> first = s.values;
    play("mission 2");
    frames(1);
    EXPECT_FALSE(first);
    // AudioSystem, GamePlayUI and LevelValues of the running scene only.
    EXPECT_EQ(OptionsScript::onOptionChanges.listenerCount(), 3);
}

TEST_F(LevelValuesMute, AFullResetBringsSoundMusicAndTheAutomaticRestartToTheDefaultsAtOnce) {
    // The stored sound, music and restart settings differ from what the reset should leave, so
    // each check below can tell a real change from a value that was already right. The best time
    // of 5 s gives the automatic restart a moment to go off.
    store().setInt("FirstPlay", 1);
    store().setInt("Mute", 1);
    store().setFloat("EffectVolumA", 1.0f);
    store().setFloat("MusicVolumeA", 0.2f);
    store().setInt("AutoResetA", 1);
    store().setFloat("LevelBestTime3", 5.0f);
    PlayScene& s = play("mission 3", {.levelNum = 3, .musicTracks = {"track a"}});
    frames(1);
    ASSERT_TRUE(s.music->mute);
    const Ref<GamePlayUI> first = s.ui;
    auto& options = GameObject::create("Options").addComponent<OptionsScript>();

    options.ClearAll();
    // These checks follow the reset with no frame in between, so the running scene has to be
    // updated within the call itself.
    EXPECT_FALSE(s.music->mute);
    EXPECT_FLOAT_EQ(s.music->volume, 0.5f);
    EXPECT_FALSE(s.values->muted());
    EXPECT_TRUE(s.soundImage->activeSelf());
    EXPECT_FALSE(s.muteImage->activeSelf());
    // Empties the list of played sounds so that only the named sound asked for next can be in it.
    AudioMixer::shared().clearPlayed();
    s.sounds->PlaySound("star");
    EXPECT_EQ(played(), std::vector<std::string>{"star"}) << "named sounds are no longer muted";
    // Six seconds run past the recorded 5 s. A restart would replace the scene and leave the
    // reference to its display empty.
    seconds(6.0);
    EXPECT_TRUE(first) << "the automatic restart went off with the reset";
}

TEST_F(LevelValuesLeaving, GoesToTheMenuOrTheMapThroughTheLoaderWithAClick) {
    for (const std::string target : {"main menu", "map"}) {
        // Builds an empty scene under the target's name first, so that the loader has somewhere to
        // go.
        loadBuilt(target, [] {});
        PlayScene& s = play("mission 1", {.extra = [](PlayScene&) {
                                auto& loader = GameObject::create("Loader").addComponent<LevelLoader>();
                                // The short fade fits well within the half second waited below.
                                loader.fadeOutDuration = 0.1f;
                                loader.saveBeforeLoading = false;
                            }});
        frames(1);
        // Drops anything the scene has played so far, leaving the click as the only sound
        // expected.
        AudioMixer::shared().clearPlayed();
        if (target == "map") {
            s.values->GoMap();
        } else {
            s.values->GoMainMenu();
        }
        EXPECT_EQ(played(), std::vector<std::string>{"Click"});
        seconds(0.5);
        EXPECT_EQ(SceneManager::activeScene().name, target);
    }
}

}  // namespace
}  // namespace tenacts::testing
