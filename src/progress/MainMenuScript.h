// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace tenacts {

class AudioSource;

/// The main menu: starts the advertising service, reveals the menu panel and its music a moment after
/// the scene starts, opens the options and trophies panels, and offers test advertisements.
class MainMenuScript : public Component {
public:
    /// seconds between the scene's first frame and the menu showing
    static constexpr float kRevealDelay = 0.1f;

    /// The main menu panel.
    Ref<GameObject> MainMenu;
    /// The menu music.
    Ref<AudioSource> _Audio;

    /// Shows the settings panel of the scene's menu holder.
    void ShowOptions();
    /// Shows the trophies panel of the scene's menu holder.
    void ShowTrophies();
    /// An interstitial advertisement, with no completion handler.
    void showAds();
    /// A rewarded video whose outcome is ignored.
    void testrewardads();
    /// Does nothing; kept for the authored control bound to it.
    void MuteSound() {}
    /// Does nothing; the way into the hub map is authored with the scene.
    void StartTheGame() {}
    /// Leaves the game: the front end saves and closes after this frame.
    void Quit();

    void onStart() override;

private:
    /// The game has just been launched into the menu.
    Routine firstTime();
    /// The player came back from another scene.
    Routine returning();
    void reveal();
};

}  // namespace tenacts
