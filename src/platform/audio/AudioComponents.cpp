// SPDX-License-Identifier: MIT
#include "platform/audio/AudioComponents.h"

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/scenes/ComponentRegistry.h"

namespace tenacts {

void registerAudioComponents(ComponentRegistry& registry) {
    // An unknown name resolves to null, which the scene loader reports with the file and the field.
    registry.addAssetKind<AudioClip>(
        "clip", [](const std::string& name) { return AudioClipLibrary::shared().find(name); });
    registry.addEnum<AudioChannel>(
        {{"Own", AudioChannel::Own}, {"Effects", AudioChannel::Effects}, {"Music", AudioChannel::Music}});
    registry.add<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("mute", &AudioSource::mute)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("channel", &AudioSource::channel)
        .operation("play", &AudioSource::play)
        .operation("stop", &AudioSource::stop);
}

}  // namespace tenacts
