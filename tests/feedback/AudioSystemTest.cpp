// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feedback/AudioPlay.h"
#include "feedback/AudioSystem.h"
#include "feedback/OptionsScript.h"
#include "platform/audio/AudioMixer.h"
#include "support/LevelplayFixture.h"

namespace tenacts::testing {
namespace {

/// One AudioSystem with a table authored for each test, started (its first frame has run).
class AudioSystemTest : public LevelplayFixture {
protected:
    // Checks how AudioSystem finds a row, picks a source and takes its volume and mute from the
    // stored settings. service() builds a scene holding one AudioSystem with the given rows, plus
    // a source of its own on request, and runs a frame; tests then call PlaySound and read the
    // mixer's record and the log. Settings written before service() are in force from the start,
    // but a mute written later counts only after onOptionChanges is raised. The aliases below
    // share this fixture and only sort the tests into suites.
    AudioSystem& service(std::vector<audio> rows, bool ownSource = false) {
        GameObject* holder = nullptr;
        loadBuilt("level", [&] {
            GameObject& o = GameObject::create("Sounds");
            if (ownSource) o.addComponent<AudioSource>().playOnAwake = false;
            o.addComponent<AudioSystem>().Audios = std::move(rows);
            holder = &o;
        });
        frames(1);
        return *holder->getComponent<AudioSystem>();
    }
    // Needs at least one recorded play, since back() on an empty list is undefined.
    static float lastGain() { return AudioMixer::shared().played().back().gain; }
};

using AudioSystemNamedPlay = AudioSystemTest;
using AudioSystemExplicitPlay = AudioSystemTest;
using AudioSystemPool = AudioSystemTest;
using AudioPlayButton = AudioSystemTest;

TEST_F(AudioSystemPool, RegistersAndBuildsAPoolOfFiveUnderAHolder) {
    AudioSystem& sounds = service({});
    // The started component is the one other code reaches through init.
    EXPECT_EQ(AudioSystem::init.get(), &sounds);
    ASSERT_TRUE(sounds.SrsHoulder);
    EXPECT_EQ(sounds.SrsHoulder->name(), "Audio Source Holder");
    EXPECT_EQ(sounds.SrsHoulder->transform().parent(), &sounds.transform());
    // Asserted, because later tests index this pool from 0 to 4.
    ASSERT_EQ(sounds.AudioSrs.size(), 5u);
    for (const auto& source : sounds.AudioSrs) EXPECT_EQ(&source->gameObject(), sounds.SrsHoulder.get());
}

TEST_F(AudioSystemNamedPlay, MatchesNamesWithoutRegardToCaseAndTakesTheLastMatch) {
    store().setFloat("EffectVolumA", 0.8f);
    AudioSystem& sounds = service(
        {{"Click", clip("click clip")}, {"splash", clip("first splash")}, {"splash", clip("second splash")}});
    sounds.PlaySound("click");
    sounds.PlaySound("CLICK");
    // Both "splash" rows match; the later one is played, so a row added at the end overrides an
    // earlier one.
    sounds.PlaySound("Splash");
    EXPECT_EQ(played(), (std::vector<std::string>{"click clip", "click clip", "second splash"}));
    // The gain comes from the stored effect volume, as the call gives none.
    EXPECT_FLOAT_EQ(lastGain(), 0.8f);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AudioSystemNamedPlay, AnUnknownNameLogsNoClip) {
    AudioSystem& sounds = service({{"Click", clip("click clip")}});
    sounds.PlaySound("clack");
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(log.lines(), std::vector<std::string>{"NO CLIP"});
}

TEST_F(AudioSystemNamedPlay, UsesTheRowsPitch) {
    AudioSystem& sounds = service({{"star", clip("star clip"), 1.0f, 1.5f}});
    sounds.PlaySound("star");
    EXPECT_FLOAT_EQ(sounds.AS->pitch, 1.5f);
}

TEST_F(AudioSystemNamedPlay, IsSilentWhenMutedButTheExplicitFormsStillPlay) {
    // Stored before the service starts, because the mute is cached then.
    store().setInt("Mute", 1);
    store().setFloat("EffectVolumA", 0.6f);
    AudioSystem& sounds = service({{"star", clip("star clip")}});
    sounds.PlaySound("star");
    EXPECT_TRUE(played().empty());
    // A muted sound is no error: the log stays empty, unlike for an unknown name.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FLOAT_EQ(sounds.AS->volume, 0.6f);  // the cached effect volume

    // The three forms with volume and pitch, by name, by index and by clip, do not consult the
    // mute.
    sounds.PlaySound("star", 0.3f, 1.0f);
    sounds.PlaySound(0, 0.4f, 1.0f);
    sounds.PlaySound(clip("loose clip"), 0.5f, 1.0f);
    EXPECT_EQ(played(), (std::vector<std::string>{"star clip", "star clip", "loose clip"}));
}

TEST_F(AudioSystemNamedPlay, ReadsTheVolumeAtEachPlayButTheMuteOnlyOnANotice) {
    store().setFloat("EffectVolumA", 0.5f);
    AudioSystem& sounds = service({{"star", clip("star clip")}});
    // Changed after the start and without a notice, yet the next play uses 0.9 and not 0.5.
    store().setFloat("EffectVolumA", 0.9f);
    sounds.PlaySound("star");
    EXPECT_FLOAT_EQ(lastGain(), 0.9f);

    store().setInt("Mute", 1);
    sounds.PlaySound("star");
    EXPECT_EQ(played().size(), 2u);  // the cached mute is still off
    // The notice refreshes the cached mute, so the play that follows adds nothing and the count
    // stays at 2.
    OptionsScript::onOptionChanges.raise();
    sounds.PlaySound("star");
    EXPECT_EQ(played().size(), 2u);
}

TEST_F(AudioSystemNamedPlay, SourcesAuthoredAsEffectsOrMusicFollowTheSameSettings) {
    store().setFloat("EffectVolumA", 0.8f);
    store().setFloat("MusicVolumeA", 0.4f);
    // No rows are needed, since the sources below are played directly and not through PlaySound.
    service({});
    struct Case {
        AudioChannel channel;
        float heard;  // at volume 0.5
    };
    std::vector<AudioSource*> sources;
    // The expected gain is the source's volume times its channel's setting: 0.5 * 0.8 = 0.4 for
    // effects, 0.5 * 0.4 = 0.2 for music, and a plain 0.5 for a source of its own. This order also
    // fixes the indices used below.
    for (const Case c : {Case{AudioChannel::Effects, 0.4f}, Case{AudioChannel::Music, 0.2f},
                         Case{AudioChannel::Own, 0.5f}}) {
        GameObject& go = object("Slide");
        auto& source = go.addComponent<AudioSource>();
        EXPECT_FALSE(source.isPlaying()) << "nothing plays at creation unless authored to";
        source.clip = clip("slide", 5.0);
        source.volume = 0.5f;
        source.channel = c.channel;
        source.play();
        EXPECT_FLOAT_EQ(lastGain(), c.heard);
        sources.push_back(&source);
    }
    store().setInt("Mute", 1);
    OptionsScript::onOptionChanges.raise();
    // These sources were started before the change, so the notice has to reach sounds that are
    // already playing.
    EXPECT_EQ(sources[0]->gain(), 0.0f) << "the player's mute silences an effect source";
    EXPECT_EQ(sources[1]->gain(), 0.0f);
    EXPECT_FLOAT_EQ(sources[2]->gain(), 0.5f) << "a source of its own is left to its owner";
    store().setInt("Mute", 0);
    store().setFloat("EffectVolumA", 1.0f);
    OptionsScript::onOptionChanges.raise();
    // 0.5 * 1.0: the notice brings the new volume along with the lifted mute.
    EXPECT_FLOAT_EQ(sources[0]->gain(), 0.5f);
}

TEST_F(AudioSystemNamedPlay, IgnoresSettingsOfAnotherSuffix) {
    store().setFloat("EffectVolumA", 0.2f);
    store().setFloat("EffectVolumB", 0.7f);
    AudioSystem& sounds = service({{"star", clip("star clip")}});
    // Set after the start, so the key is put together at play time: "EffectVolum" plus "B" gives
    // 0.7.
    sounds.SaveHashkey = "B";
    sounds.PlaySound("star");
    EXPECT_FLOAT_EQ(lastGain(), 0.7f);
}

TEST_F(AudioSystemExplicitPlay, PlaysByIndexWithTheGivenVolumeAndPitchOrLogsNoClip) {
    std::vector<audio> rows;
    for (int i = 0; i < 5; ++i)
        rows.push_back({"row" + std::to_string(i), clip("clip " + std::to_string(i))});
    AudioSystem& sounds = service(rows);
    sounds.PlaySound(1, 0.3f, 2.0f);
    EXPECT_EQ(played(), std::vector<std::string>{"clip 1"});
    EXPECT_FLOAT_EQ(lastGain(), 0.3f);
    EXPECT_FLOAT_EQ(sounds.AS->pitch, 2.0f);
    // With rows 0 to 4, 5 is the first index past the end and -1 lies below the start.
    for (const int index : {5, -1}) {
        log.clear();
        sounds.PlaySound(index, 1.0f, 1.0f);
        EXPECT_EQ(log.lines(), std::vector<std::string>{"NO CLIP"}) << index;
    }
    // Still only the first play; the two rejected indices started nothing.
    EXPECT_EQ(played().size(), 1u);
}

TEST_F(AudioSystemExplicitPlay, PlaysANamedRowOrAClipAndStaysQuietForAnUnknownName) {
    AudioSystem& sounds = service({{"land", clip("land clip")}});
    sounds.PlaySound("LAND", 0.25f, 1.0f);
    sounds.PlaySound(clip("given clip"), 0.75f, 1.0f);
    // An unknown name with explicit volume logs nothing, while the plain form and a bad index log
    // NO CLIP.
    sounds.PlaySound("nothing", 1.0f, 1.0f);
    EXPECT_EQ(played(), (std::vector<std::string>{"land clip", "given clip"}));
    EXPECT_FLOAT_EQ(lastGain(), 0.75f);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AudioSystemPool, TakesTheLastIdleSourceAndReusesThePreviousWhenAllAreBusy) {
    store().setFloat("EffectVolumA", 1.0f);
    // The clip lasts 5 s and no frame runs between the plays, so a source once taken stays busy.
    AudioSystem& sounds = service({{"long", clip("long clip", 5.0)}});
    sounds.PlaySound("long");
    EXPECT_EQ(sounds.AS, sounds.AudioSrs[4]);
    sounds.PlaySound("long");
    EXPECT_EQ(sounds.AS, sounds.AudioSrs[3]);
    // The first two plays took sources 4 and 3; these three take 2, 1 and 0 and fill the pool.
    for (int i = 0; i < 3; ++i) sounds.PlaySound("long");
    EXPECT_EQ(sounds.AS, sounds.AudioSrs[0]);
    for (const auto& source : sounds.AudioSrs) EXPECT_TRUE(source->isPlaying());
    // No source is idle, so AS keeps its last value, source 0, and the sound plays there. It is
    // still recorded, which makes six plays on five sources.
    sounds.PlaySound("long");
    EXPECT_EQ(sounds.AS, sounds.AudioSrs[0]);
    EXPECT_EQ(played().size(), 6u);
}

TEST_F(AudioSystemPool, WithoutAnySourceLogsNoAudioSource) {
    AudioSystem& sounds = service({{"star", clip("star clip")}});
    destroy(*sounds.SrsHoulder);
    // Lets the destruction take effect, so the pooled sources are gone before the play looks for
    // one.
    frames(1);
    sounds.PlaySound("star");
    EXPECT_EQ(log.lines(), std::vector<std::string>{"NO AUDIO SOURCE"});
    EXPECT_TRUE(played().empty());
}

TEST_F(AudioSystemPool, FallsBackToItsOwnSourceWhenThePoolIsGone) {
    // Differs from the test above only in the source on the service's own object, which is what
    // turns the logged failure into a play.
    AudioSystem& sounds = service({{"star", clip("star clip")}}, /*ownSource=*/true);
    destroy(*sounds.SrsHoulder);
    frames(1);
    sounds.PlaySound("star");
    EXPECT_EQ(played(), std::vector<std::string>{"star clip"});
    EXPECT_EQ(sounds.AS.get(), sounds.getComponent<AudioSource>());
}

TEST_F(AudioPlayButton, PlaysItsAuthoredNameAndNothingWithoutAService) {
    service({{"Click", clip("click clip")}});
    auto& button = object("Button").addComponent<AudioPlay>();
    button.AudioName = "click";
    button.Playit();
    EXPECT_EQ(played(), std::vector<std::string>{"click clip"});

    // Replaces the scene and its AudioSystem, so the second button has no service to call. It must
    // then do nothing: no further play and no log line.
    loadBuilt("empty", [] {});
    auto& orphan = object("Button").addComponent<AudioPlay>();
    orphan.AudioName = "click";
    orphan.Playit();
    EXPECT_EQ(played().size(), 1u);
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace tenacts::testing
