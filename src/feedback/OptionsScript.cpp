// SPDX-License-Identifier: MIT
#include "feedback/OptionsScript.h"

#include <cmath>
#include <limits>

#include "platform/kit/LevelExit.h"
#include "platform/services/PreferencesStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Toggle.h"
#include "progress/GameUI.h"

namespace tenacts {

namespace {

constexpr float kDefaultEffectVolume = 1.0f;
constexpr float kDefaultMusicVolume = 0.5f;
constexpr float kDefaultParticlesLimit = 0.5f;

/// A slider value as a whole percentage, truncated toward zero (0.999 shows 99). A value from a damaged
/// store that no 32-bit integer holds is pinned to the nearest end instead of overflowing.
int percentOf(float value) {
    // Multiplied in single precision as the value is kept: 0.29 shows 29 here, where a double would
    // carry the float's representation error through to 28.
    const float percent = value * 100.0f;
    if (std::isnan(percent)) return 0;
    constexpr auto lowest = static_cast<float>(std::numeric_limits<int>::min());
    constexpr auto beyondHighest = static_cast<float>(std::numeric_limits<int>::max());  // 2^31 exactly
    if (percent <= lowest) return std::numeric_limits<int>::min();
    if (percent >= beyondHighest) return std::numeric_limits<int>::max();
    return static_cast<int>(percent);
}

void setLabel(const Ref<TextLabel>& label, const char* caption, float value) {
    if (TextLabel* l = label.get()) l->setText(caption + std::to_string(percentOf(value)) + "%");
}

// Loading puts the stored values into the controls without their change notifications: those are bound
// to Save, which would otherwise write the controls not yet loaded back over the store.
void loadSlider(const Ref<Slider>& slider, float value) {
    if (Slider* s = slider.get()) s->setValueWithoutNotify(value);
}

void loadToggle(const Ref<Toggle>& toggle, int stored) {
    if (Toggle* t = toggle.get()) t->setIsOnWithoutNotify(stored > 0);
}

/// Stores a slider's value; a missing control leaves its stored value alone.
float saveSlider(PreferencesStore& store, const std::string& key, const Ref<Slider>& slider) {
    const Slider* s = slider.get();
    if (!s) return store.getFloat(key);
    store.setFloat(key, s->value());
    return s->value();
}

void saveToggle(PreferencesStore& store, const std::string& key, const Ref<Toggle>& toggle) {
    if (const Toggle* t = toggle.get()) store.setInt(key, t->isOn() ? 1 : 0);
}

}  // namespace

void OptionsScript::saveMute() {
    if (onOptionChanges.listenerCount() > 0) onOptionChanges.raise();
}

void OptionsScript::onCreate() {
    init = this;
    if (PreferencesStore::shared().getInt("FirstPlay") <= 0) ClearAll();
    Load();
}

void OptionsScript::onEnable() {
    // Creation has just loaded; only a panel shown again needs to drop its unsaved control changes.
    if (Closed) Load();
}

void OptionsScript::onDisable() {
    Closed = true;
}

void OptionsScript::Load() {
    const PreferencesStore& store = PreferencesStore::shared();
    // All six are read before any control is touched.
    const float effect = store.getFloat("EffectVolum" + SaveHashkey);
    const float music = store.getFloat("MusicVolume" + SaveHashkey);
    const float particles = store.getFloat("ParticlesLimit" + SaveHashkey);
    const int blend = store.getInt("BlendMode" + SaveHashkey);
    const int autoReset = store.getInt("AutoReset" + SaveHashkey);
    const int parallax = store.getInt("BackGroundParallax" + SaveHashkey);

    showPercentages(effect, music, particles);
    loadSlider(EffectVolum, effect);
    loadSlider(MusicVolume, music);
    loadSlider(ParticlesLimit, particles);
    loadToggle(BlendMode, blend);
    loadToggle(AutoReset, autoReset);
    loadToggle(BackGroundParallax, parallax);
}

void OptionsScript::Save() {
    PreferencesStore& store = PreferencesStore::shared();
    const float effect = saveSlider(store, "EffectVolum" + SaveHashkey, EffectVolum);
    const float music = saveSlider(store, "MusicVolume" + SaveHashkey, MusicVolume);
    const float particles = saveSlider(store, "ParticlesLimit" + SaveHashkey, ParticlesLimit);
    showPercentages(effect, music, particles);
    saveToggle(store, "BlendMode" + SaveHashkey, BlendMode);
    saveToggle(store, "AutoReset" + SaveHashkey, AutoReset);
    saveToggle(store, "BackGroundParallax" + SaveHashkey, BackGroundParallax);
    if (onOptionChanges.listenerCount() > 0) onOptionChanges.raise();
}

void OptionsScript::ClearAll() {
    PreferencesStore& store = PreferencesStore::shared();
    store.deleteAll();
    store.setInt("Mute", 0);
    store.setFloat("EffectVolum" + SaveHashkey, kDefaultEffectVolume);
    store.setFloat("MusicVolume" + SaveHashkey, kDefaultMusicVolume);
    store.setFloat("ParticlesLimit" + SaveHashkey, kDefaultParticlesLimit);
    store.setInt("BlendMode" + SaveHashkey, 0);
    store.setInt("AutoReset" + SaveHashkey, 0);
    store.setInt("BackGroundParallax" + SaveHashkey, 0);
    Load();
    // The reset deleted the first-run mark with everything else; without it again the next options
    // screen created would wipe whatever the player achieves after this reset.
    store.setInt("FirstPlay", 1);
    // Sound, music and the automatic restart would otherwise keep the wiped settings until the next change.
    if (onOptionChanges.listenerCount() > 0) onOptionChanges.raise();
}

void OptionsScript::CloseSettings() {
    if (GameUI* menus = GameUI::Init.get()) menus->ShowSettings(false);
}

void OptionsScript::GottoMap() {
    if (LevelExit* exit = GoToMainMenu.get()) exit->goToTargetScene();
}

void OptionsScript::showPercentages(float effect, float music, float particles) {
    setLabel(EffectVolum_Text, "Effect Volume ", effect);
    setLabel(MusicVolume_Text, "Music Volume ", music);
    setLabel(ParticlesLimit_Text, "Particle Volume ", particles);
}

}  // namespace tenacts
