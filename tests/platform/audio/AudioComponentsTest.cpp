// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioSource.h"
#include "platform/scenes/ComponentRegistry.h"
#include "support/GameFixture.h"

namespace tenacts {
namespace {

using AudioComponents = testing::GameFixture;

TEST_F(AudioComponents, ScenesNameClipsFromTheManifestAndBindPlayAndStop) {
    ComponentRegistry registry;
    registerAudioComponents(registry);
    const AssetKind* clips = registry.assetKind(typeid(AudioClip));
    ASSERT_NE(clips, nullptr);
    EXPECT_EQ(clips->name, "clip");
    // Compares pointers: a scene gets the shared library's own clip, not a copy. An unknown name
    // resolves to null instead of throwing.
    EXPECT_EQ(clips->resolve("Bounce"), AudioClipLibrary::shared().find("Bounce"));
    EXPECT_EQ(clips->resolve("no such sound"), nullptr);

    const auto type = registry.find("AudioSource");
    ASSERT_NE(type, nullptr);
    // These are the names a scene file would use, so renaming one of them in the registration
    // breaks scenes that set it.
    for (const char* field : {"clip", "volume", "pitch", "mute", "loop", "playOnAwake"}) {
        EXPECT_NE(type->field(field), nullptr) << field;
    }
    auto& source = object().addComponent<AudioSource>();
    source.clip = AudioClipLibrary::shared().find("ding");
    // Runs the operation registered under the name, with an empty argument list, instead of
    // calling the method. The state read from the source then shows that the call arrived.
    type->operationsNamed("play").at(0)->invoke(source, {});
    EXPECT_TRUE(source.isPlaying());
    type->operationsNamed("stop").at(0)->invoke(source, {});
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
}  // namespace tenacts
