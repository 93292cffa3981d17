// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace tenacts {

class LevelExit;
class Slider;
class TextLabel;
class Toggle;

/// The options screen inside a scene's settings panel: three sliders and three toggles written to the
/// store, the slider values shown as percentages, the first-run reset, a full reset on request, closing
/// the panel and a way to the hub map.
class OptionsScript : public Component {
public:
    /// The options screen created last.
    static inline Ref<OptionsScript> init;
    /// The settings-changed notice: raised after settings are saved or mute is toggled. Listeners
    /// (AudioSystem, GamePlayUI, LevelValues) add and remove themselves with their component as owner.
    static inline Event<> onOptionChanges;

    /// Sound-effect volume, 0 to 1.
    Ref<Slider> EffectVolum;
    /// Music volume, 0 to 1.
    Ref<Slider> MusicVolume;
    /// Particle limit, 0 to 1 (labelled as a volume).
    Ref<Slider> ParticlesLimit;
    Ref<TextLabel> EffectVolum_Text;
    Ref<TextLabel> MusicVolume_Text;
    Ref<TextLabel> ParticlesLimit_Text;
    Ref<Toggle> BlendMode;
    /// The automatic restart of a level once its recorded time is passed.
    Ref<Toggle> AutoReset;
    Ref<Toggle> BackGroundParallax;
    /// Appended to every settings key but "Mute" and "FirstPlay"; must match the readers' suffix.
    std::string SaveHashkey = "A";
    /// The exit GottoMap uses; its authored target is the hub map.
    Ref<LevelExit> GoToMainMenu;

    /// Raises the notice once when it has a listener, and does nothing else; LevelValues calls it right
    /// after it stores "Mute".
    static void saveMute();

    /// Shows the stored settings in the controls and labels; raises no notice.
    void Load();
    /// Stores all six settings from the controls, refreshes the labels and raises the notice.
    void Save();
    /// Deletes every stored value of the game, writes the settings defaults, reloads the screen, marks
    /// the first run as done and raises the notice once, so every listener follows the defaults.
    void ClearAll();
    /// Hides the settings panel of the scene's menu holder.
    void CloseSettings();
    /// Goes to the hub map through GoToMainMenu.
    void GottoMap();

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    void showPercentages(float effect, float music, float particles);

    /// Set once the screen has been disabled: the next enabling reloads the stored values.
    bool Closed = false;
};

}  // namespace tenacts
