// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

namespace tenacts {
namespace {

// 0, 1, 2, ... scaled down, so that each output sample shows which input sample it came from.
AudioClip ramp(const char* name, int count) {
    std::vector<float> samples(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) samples[static_cast<std::size_t>(i)] = static_cast<float>(i) / 1000.0f;
    return AudioClip(name, std::move(samples));
}

std::vector<float> render(AudioMixer& mixer, int frames, int rate = AudioClip::sampleRate) {
    // Filled with 9, a value no mix can produce since output is clamped, so a frame the mixer
    // fails to write shows up instead of passing for silence.
    std::vector<float> out(static_cast<std::size_t>(frames), 9.0f);
    mixer.mix(out.data(), frames, rate);
    return out;
}

TEST(AudioMixer, SumsVoicesScaledByGainAndClamps) {
    AudioMixer mixer;
    const AudioClip a = ramp("a", 100);
    const AudioClip loud("loud", std::vector<float>(100, 0.9f));
    // At half gain, sample 3 of the ramp, 0.003, comes out as 0.0015.
    mixer.start(a, 0.0, 0.5f, 1.0f, false);
    std::vector<float> out = render(mixer, 4);
    EXPECT_FLOAT_EQ(out[3], 0.0015f);

    // Two voices at 0.9 plus the ramp, now at sample 4 and worth 0.002, add up to 1.802, which
    // must be cut to 1.
    mixer.start(loud, 0.0, 1.0f, 1.0f, false);
    mixer.start(loud, 0.0, 1.0f, 1.0f, false);
    out = render(mixer, 4);
    EXPECT_FLOAT_EQ(out[0], 1.0f) << "clamped";
    EXPECT_EQ(mixer.played().size(), 3u);
    EXPECT_EQ(mixer.played()[1].clip, "loud");
}

TEST(AudioMixer, SynthesisesAClipOnlyOnceAnOutputCanHearIt) {
    // Headless runs have no output: their clips are never synthesised, only their names recorded.
    ClipRecipe recipe;
    recipe.name = "tone";
    recipe.length = 0.01f;
    // A layer with default settings must already make a sound, because the mixed output is later
    // searched for a sample other than 0.
    recipe.layers.push_back(ToneLayer{});
    const AudioClip early(recipe);
    recipe.name = "later";
    const AudioClip later(recipe);
    EXPECT_FALSE(early.isSynthesised());
    EXPECT_DOUBLE_EQ(early.length(), 441.0 / AudioClip::sampleRate) << "known without synthesising";

    AudioMixer mixer;
    // Looping keeps the voice going, so there is still one to synthesise for when the output is
    // attached.
    mixer.start(early, 0.0, 1.0f, 1.0f, true);
    EXPECT_FALSE(early.isSynthesised());
    ASSERT_EQ(mixer.played().size(), 1u);
    EXPECT_EQ(mixer.played()[0].clip, "tone");

    mixer.attachOutput();
    EXPECT_TRUE(early.isSynthesised()) << "the voice already playing is heard from now on";
    // 0.01 seconds make 441 samples, the same count that the length was worked out from before any
    // of them existed.
    EXPECT_EQ(early.samples().size(), 441u);
    const std::vector<float> out = render(mixer, 64);
    EXPECT_TRUE(std::any_of(out.begin(), out.end(), [](float v) { return v != 0.0f; }));
    mixer.start(later, 0.0, 1.0f, 1.0f, false);
    EXPECT_TRUE(later.isSynthesised());
    EXPECT_EQ(later.samples(), early.samples()) << "the same recipe gives the same samples";
}

TEST(AudioMixer, ResamplesByRateAndOutputRate) {
    AudioMixer mixer;
    const AudioClip a = ramp("a", 100);
    // At rate 2 the three frames read samples 0, 2 and 4, which leaves the cursor at 6.
    const std::uint64_t id = mixer.start(a, 0.0, 1.0f, 2.0f, false);
    std::vector<float> out = render(mixer, 3);
    EXPECT_FLOAT_EQ(out[2], 0.004f) << "twice the rate skips every other sample";
    // Changes gain, rate and looping but not the position. The next render starts at sample 6, and
    // since the output runs at half the clip's rate each frame moves on by two, to 8.
    mixer.update(id, 1.0f, 1.0f, false);
    out = render(mixer, 2, AudioClip::sampleRate / 2);
    EXPECT_FLOAT_EQ(out[0], 0.006f) << "the cursor went on from where it was";
    EXPECT_FLOAT_EQ(out[1], 0.008f) << "half the output rate also takes every other sample";
}

TEST(AudioMixer, EndsOrWrapsAtTheClipsEndAndDropsStoppedVoices) {
    AudioMixer mixer;
    const AudioClip a = ramp("a", 4);
    const std::uint64_t once = mixer.start(a, 0.0, 1.0f, 1.0f, false);
    // Four samples fill frames 0 to 3, and the rest of the block must be written as silence.
    std::vector<float> out = render(mixer, 6);
    EXPECT_FLOAT_EQ(out[3], 0.003f);
    EXPECT_EQ(out[4], 0.0f);
    EXPECT_EQ(render(mixer, 2), std::vector<float>(2, 0.0f)) << "an ended voice stays silent";
    mixer.stop(once);

    const std::uint64_t looped = mixer.start(a, 0.0, 1.0f, 1.0f, true);
    // Frame 5 of a looping four-sample clip wraps to sample 1, worth 0.001.
    out = render(mixer, 6);
    EXPECT_FLOAT_EQ(out[5], 0.001f);
    mixer.stop(looped);
    EXPECT_EQ(render(mixer, 2), std::vector<float>(2, 0.0f));
    EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST(AudioMixer, OutputThreadSurvivesVoicesAndClipsComingAndGoing) {
    AudioMixer mixer;
    std::atomic<bool> done{false};
    // Mixes without pause while the main thread starts and stops voices. Its rate of 48000 differs
    // from the clips' own, so resampling runs under the same contention.
    std::thread output([&] {
        std::vector<float> out(64);
        while (!done.load()) mixer.mix(out.data(), 64, 48000);
    });
    for (int i = 0; i < 900; ++i) {
        // The clip goes at once; the output may still be reading its samples.
        auto clip = std::make_unique<AudioClip>("c", std::vector<float>(50, 0.1f));
        // Even rounds loop and odd ones do not, so clips vanish under both kinds of voice.
        const std::uint64_t id = mixer.start(*clip, 0.0, 1.0f, 1.0f, i % 2 == 0);
        clip.reset();
        if (i % 3 != 0) mixer.stop(id);
    }
    // The flag must be set before the join, or the loop would never end and the join would wait
    // for ever.
    done = true;
    output.join();
    // Every third of the 900 voices is never stopped, which leaves 300. Some of those do not loop
    // and may have run out by now, so a voice counts until it is stopped, not until it falls
    // silent.
    EXPECT_EQ(mixer.voiceCount(), 300);
}

}  // namespace
}  // namespace tenacts
