// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Time.h"
#include "support/AudioSpy.h"
#include "support/GameFixture.h"

namespace tenacts {
namespace {

// Every sample has the same level above 0, so an audible clip cannot be mistaken for silence. The
// number of samples sets the length: 0.5 seconds is half the sample rate.
AudioClip makeClip(const char* name, double seconds, float level = 0.5f) {
    return AudioClip(name,
                     std::vector<float>(static_cast<std::size_t>(seconds * AudioClip::sampleRate), level));
}

class AudioSourceTest : public testing::GameFixture {
protected:
    // Returns a source that is already playing, because activating the object triggers
    // playOnAwake. Tests that need it silent must stop it first.
    AudioSource& source(bool loop = false) {
        // Authored before it wakes, as a scene's source is.
        GameObject& go = object("Speaker");
        go.setActive(false);
        auto& s = go.addComponent<AudioSource>();
        s.clip = &halfSecond;
        s.loop = loop;
        s.playOnAwake = true;
        go.setActive(true);
        return s;
    }

    AudioClip halfSecond = makeClip("half", 0.5);
    AudioClip twoSeconds = makeClip("two", 2.0);
};

TEST_F(AudioSourceTest, PlaysOnAwakeAndStopsWhenItsClipEnds) {
    AudioSource& s = source();
    ASSERT_TRUE(s.isPlaying());
    // 0.45 seconds is just short of the half-second clip, and the further 0.1 takes it past the
    // end. The voice must then be gone from the mixer as well.
    seconds(0.45);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.45, 0.02);
    seconds(0.1);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(AudioMixer::shared().voiceCount(), 0);
}

TEST_F(AudioSourceTest, LoopingSourceGoesOnPastItsEndAndWraps) {
    AudioSource& s = source(true);
    seconds(1.2);
    EXPECT_TRUE(s.isPlaying());
    // 1.2 seconds is two full rounds of 0.5 with 0.2 left over.
    EXPECT_NEAR(s.time(), 0.2, 0.02);
}

TEST_F(AudioSourceTest, PausedGameTimeDoesNotHoldPlayback) {
    AudioSource& music = source(true);
    AudioSource& jingle = source();
    // A time scale of 0 freezes game time while frames go on stepping. After 0.6 seconds the
    // looping source has wrapped to 0.1 and the other has ended, although the game clock still
    // reads 0.
    Time::setTimeScale(0.0f);
    seconds(0.6);
    EXPECT_EQ(Time::time(), 0.0);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_NEAR(music.time(), 0.1, 0.02);
    EXPECT_FALSE(jingle.isPlaying());
}

TEST_F(AudioSourceTest, PitchScalesHowSoonTheClipEnds) {
    struct Case {
        float pitch;
        double stillPlaying;
        double ended;
    };
    // The half-second clip lasts 0.5 / 2 = 0.25 seconds at pitch 2 and 0.5 / 0.5 = 1 second at
    // pitch 0.5, so each pair of times brackets the end. The negative pitch has no end to bracket,
    // so its second wait is zero.
    for (const Case c : {Case{2.0f, 0.2, 0.3}, Case{0.5f, 0.9, 1.1}, Case{-1.0f, 5.0, 5.0}}) {
        SCOPED_TRACE(c.pitch);
        AudioSource& s = source();
        // Set after playback has begun, so the new pitch has to reach the voice that is already
        // running.
        s.pitch = c.pitch;
        seconds(c.stillPlaying);
        EXPECT_TRUE(s.isPlaying());
        seconds(c.ended - c.stillPlaying);
        EXPECT_EQ(s.isPlaying(), c.pitch < 0.0f) << "a negative pitch holds the sound where it is";
        destroy(s.gameObject());
        frames(1);
    }
}

TEST_F(AudioSourceTest, OneShotsOverlapCountAsPlayingAndStopEndsThemAll) {
    AudioSource& s = source();
    s.clip = &twoSeconds;
    // Replaces the voice begun on waking, so with the two one-shots the mixer holds three voices,
    // not four.
    s.play();
    s.playOneShot(&halfSecond, 0.5f);
    s.playOneShot(&halfSecond);
    EXPECT_EQ(AudioMixer::shared().voiceCount(), 3);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(AudioMixer::shared().voiceCount(), 0);

    s.playOneShot(&halfSecond);
    EXPECT_TRUE(s.isPlaying()) << "a one-shot alone keeps the source busy";
    seconds(0.6);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsTheClipFromItsStart) {
    AudioSource& s = source();
    seconds(0.3);
    // Without a restart the clip would end 0.5 seconds after waking. It is still playing after 0.3
    // + 0.3 seconds only because this call began it again, and a count of 1 shows that the old
    // voice was dropped.
    s.play();
    EXPECT_EQ(s.time(), 0.0);
    seconds(0.3);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(AudioMixer::shared().voiceCount(), 1);
}

TEST_F(AudioSourceTest, MutedSourcePlaysSilentlyAndStillEnds) {
    testing::AudioSpy spy;
    AudioSource& s = source();
    // Ends the sound begun on waking, so that the next start happens with mute already set and is
    // recorded with a gain of 0.
    s.stop();
    s.mute = true;
    s.play();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(AudioMixer::shared().played().back().gain, 0.0f);
    // Starts at 1 so that the zeros compared below must have been written by the mixer.
    std::vector<float> out(256, 1.0f);
    AudioMixer::shared().mix(out.data(), 256, AudioClip::sampleRate);
    EXPECT_EQ(out, std::vector<float>(256, 0.0f));
    seconds(0.6);
    EXPECT_FALSE(s.isPlaying());
    // The spy lists both starts, the one on waking and the muted one: muting changes the gain, not
    // whether the sound counts as played.
    EXPECT_EQ(spy.clips(), (std::vector<std::string>{"half", "half"}));
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrWhileDisabled) {
    testing::AudioSpy spy;
    auto& s = object().addComponent<AudioSource>();
    s.play();
    s.playOneShot(nullptr);
    EXPECT_FALSE(s.isPlaying());

    // Now there is a clip, so being disabled is the only thing that keeps both calls silent.
    s.clip = &halfSecond;
    s.setEnabled(false);
    s.play();
    s.playOneShot(&halfSecond);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(spy.clips().empty());
}

TEST_F(AudioSourceTest, HidingTheObjectStopsItAndShowingItPlaysOnAwakeAgain) {
    AudioSource& s = source(true);
    // The one-shot has two seconds to run, so only hiding the object can explain why no voice is
    // left.
    s.playOneShot(&twoSeconds);
    s.gameObject().setActive(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(AudioMixer::shared().voiceCount(), 0);
    s.gameObject().setActive(true);
    EXPECT_TRUE(s.isPlaying());

    // Enabling the component plays under the same rule as showing the object, so with playOnAwake
    // off the source stays silent.
    s.playOnAwake = false;
    s.setEnabled(false);
    s.setEnabled(true);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, GivingAnotherClipStopsTheOneThatPlays) {
    AudioSource& s = source(true);
    s.clip = &twoSeconds;
    // The source notices the exchanged clip as it steps, so one frame has to pass. The old sound
    // stops and the new one waits for a call to play.
    frames(1);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, DestroyingTheSourceOrItsClipEndsItsVoices) {
    AudioSource& s = source(true);
    // Holds one second of sound, so after a single frame its voice can only be missing because the
    // clip was destroyed.
    auto shortLived = std::make_unique<AudioClip>("brief", std::vector<float>(AudioClip::sampleRate, 0.5f));
    s.playOneShot(shortLived.get());
    shortLived.reset();
    frames(1);
    // The one left is the source's own looping clip, which the loss of the one-shot's clip must
    // not disturb.
    EXPECT_EQ(AudioMixer::shared().voiceCount(), 1);
    destroy(s.gameObject());
    frames(1);
    EXPECT_EQ(AudioMixer::shared().voiceCount(), 0);
}

}  // namespace
}  // namespace tenacts
