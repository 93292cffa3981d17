// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tenacts {

/// A playable scene's rank thresholds and colours, its music and its mute button.
class LevelValues : public Component {
public:
    std::vector<Ref<AudioClip>> LevelMusic;
    Ref<AudioSource> Music;
    /// Rank thresholds, seconds, increasing in this order; multiplied by TimeMultiplayer on creation.
    int PerfectTimer = 0;
    int GoldTime = 0;
    int SilverTimer = 0;
    int BronzeTime = 0;
    Color PerfectTimer_Color;
    Color GoldTime_Color;
    Color SilverTimer_Color;
    Color BronzeTime_Color;
    /// The two faces of the mute button: muted, and sound on.
    Ref<GameObject> MuteImage;
    Ref<GameObject> SoundImage;
    /// Stop the music on the first frame.
    bool StartMuted = false;
    /// The latest music request; kept for the record, nothing reads it.
    bool ActiveMusic = false;
    std::string SaveHashkey = "A";
    /// Factor on the four thresholds.
    float TimeMultiplayer = 1.5f;

    /// Toggles mute: the button's face, the stored "Mute", the music, and the settings notice.
    void Mute();
    /// Leaves for "main menu" through the level loader, then plays "Click".
    void GoMainMenu();
    /// Leaves for "map" through the level loader, then plays "Click".
    void GoMap();
    /// Records the request; false stops the music, true starts a random track at once.
    void ActiveSound(bool actv);
    /// Re-reads the music volume, and after the first frame the mute (listener of the settings-changed
    /// notice).
    void settingsChanges();

    bool muted() const { return isMute; }

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void playRandomTrack();
    void leaveTo(const std::string& scene);

    bool isMute = false;
    float OverVolum = 0.0f;
    /// The first frame's mute set-up has run; before it the notice only carries the volume.
    bool started_ = false;
};

}  // namespace tenacts
