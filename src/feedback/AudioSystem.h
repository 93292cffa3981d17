// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tenacts {

/// One row of a scene's sound table.
struct audio {
    /// Compared without regard to letter case.
    std::string Name;
    Ref<AudioClip> Clip;
    /// The row's own loudness, 0 to 1; playback by name uses the effect-volume setting instead.
    float Volume = 1.0f;
    /// Playback speed factor for this sound (1 = as recorded).
    float Pitch = 1.0f;
};

/// The scene's named-sound service: plays rows of its sound table through a small pool of sources,
/// honouring the player's effect volume and mute. Callers reach it only through `init`.
class AudioSystem : public Component {
public:
    /// The service created last.
    static inline Ref<AudioSystem> init;

    std::vector<audio> Audios;
    /// The source used by the current play.
    Ref<AudioSource> AS;
    /// The child object that carries the pool.
    Ref<GameObject> SrsHoulder;
    std::vector<Ref<AudioSource>> AudioSrs;
    std::string SaveHashkey = "A";

    /// The named sound at the effect-volume setting; silent when muted. Unknown name: "NO CLIP".
    void PlaySound(const std::string& Clip);
    /// Plays a named sound through the scene's sound table, when the scene has one; nothing for an
    /// empty name.
    static void playNamed(const std::string& Clip) {
        if (Clip.empty()) return;
        if (AudioSystem* sounds = init.get()) sounds->PlaySound(Clip);
    }
    /// The table row at `SoundIndex` with the given volume (0 to 1) and pitch; ignores the settings.
    void PlaySound(int SoundIndex, float Volume, float Pitch);
    /// The given clip with the given volume and pitch; ignores the settings.
    void PlaySound(const Ref<AudioClip>& Clip, float Volume, float Pitch);
    /// The named sound with the given volume and pitch; ignores the settings, and an unknown name is silent.
    void PlaySound(const std::string& Clip, float Volume, float Pitch);
    /// Re-reads the cached effect volume and mute (listener of the settings-changed notice).
    void settingsChanges();

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    /// False when there is no source at all (logged).
    bool chooseSource();
    /// The last row whose name matches without regard to case, or null.
    const audio* findRow(const std::string& name) const;

    int SrsCount = 5;
    float OverVolum = 0.0f;
    bool OverMute = false;
};

}  // namespace tenacts
