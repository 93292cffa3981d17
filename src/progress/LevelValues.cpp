// SPDX-License-Identifier: MIT
#include "progress/LevelValues.h"

#include <cmath>
#include <limits>
#include <random>

#include "feedback/AudioSystem.h"
#include "feedback/OptionsScript.h"
#include "platform/engine/Log.h"
#include "platform/kit/LevelLoader.h"
#include "platform/services/PreferencesStore.h"

namespace tenacts {

namespace {

/// Track choice repeats exactly from run to run, so headless runs give the same report.
std::mt19937& trackGenerator() {
    static std::mt19937 generator(20240607u);
    return generator;
}

int scaled(int threshold, float factor) {
    // In float and truncated toward zero: 15 × 1.5 gives 22. A product no int holds (thresholds set
    // from code; scene files are refused) is pinned to the nearest end rather than overflowing.
    const float product = static_cast<float>(threshold) * factor;
    if (std::isnan(product)) return 0;
    constexpr auto lowest = static_cast<float>(std::numeric_limits<int>::min());
    constexpr auto beyondHighest = static_cast<float>(std::numeric_limits<int>::max());  // 2^31 exactly
    if (product <= lowest) return std::numeric_limits<int>::min();
    if (product >= beyondHighest) return std::numeric_limits<int>::max();
    return static_cast<int>(product);
}

}  // namespace

void LevelValues::onCreate() {
    PerfectTimer = scaled(PerfectTimer, TimeMultiplayer);
    GoldTime = scaled(GoldTime, TimeMultiplayer);
    SilverTimer = scaled(SilverTimer, TimeMultiplayer);
    BronzeTime = scaled(BronzeTime, TimeMultiplayer);
}

void LevelValues::onStart() {
    OptionsScript::onOptionChanges.add(*this, &LevelValues::settingsChanges);
    started_ = false;
    settingsChanges();

    PreferencesStore& store = PreferencesStore::shared();
    const int stored = store.getInt("Mute");
    isMute = stored > 0;
    if (AudioSource* music = Music.get()) music->mute = isMute;
    if (StartMuted) {
        ActiveMusic = false;
        if (AudioSource* music = Music.get()) music->stop();
    }
    Log::write("sound is " + std::to_string(stored));
    started_ = true;
    if (stored == 1) {
        isMute = true;
        setActiveIfLinked(MuteImage, true);
        setActiveIfLinked(SoundImage, false);
        if (AudioSource* music = Music.get()) music->mute = true;
        return;
    }
    // Anything but exactly 1 is taken as sound on, and written back as such.
    isMute = false;
    setActiveIfLinked(MuteImage, false);
    setActiveIfLinked(SoundImage, true);
    store.setInt("Mute", 0);
    if (AudioSource* music = Music.get()) music->mute = false;
    OptionsScript::saveMute();
}

void LevelValues::onUpdate() {
    // Whatever ActiveMusic says: music that stopped, or was stopped, comes back with a new track.
    const AudioSource* music = Music.get();
    if (LevelMusic.empty() || !music || music->isPlaying()) return;
    playRandomTrack();
}

void LevelValues::onDestroy() {
    OptionsScript::onOptionChanges.remove(*this, &LevelValues::settingsChanges);
}

void LevelValues::settingsChanges() {
    const PreferencesStore& store = PreferencesStore::shared();
    OverVolum = store.getFloat("MusicVolume" + SaveHashkey);
    if (AudioSource* music = Music.get()) music->volume = OverVolum;
    // Mute is followed too once the first frame set it up, so a full reset (which stores 0) unmutes
    // the music and turns the button back, as it does for named sounds.
    if (!started_) return;
    const bool stored = store.getInt("Mute") == 1;
    if (stored == isMute) return;
    isMute = stored;
    setActiveIfLinked(MuteImage, isMute);
    setActiveIfLinked(SoundImage, !isMute);
    if (AudioSource* music = Music.get()) music->mute = isMute;
}

void LevelValues::playRandomTrack() {
    AudioSource* music = Music.get();
    if (LevelMusic.empty() || !music) return;
    std::uniform_int_distribution<std::size_t> pick(0, LevelMusic.size() - 1);
    music->clip = LevelMusic[pick(trackGenerator())];
    music->play();
}

void LevelValues::Mute() {
    isMute = !isMute;
    setActiveIfLinked(MuteImage, isMute);
    setActiveIfLinked(SoundImage, !isMute);
    PreferencesStore::shared().setInt("Mute", isMute ? 1 : 0);
    if (AudioSource* music = Music.get()) music->mute = isMute;
    OptionsScript::saveMute();
}

void LevelValues::ActiveSound(bool actv) {
    ActiveMusic = actv;
    if (!actv) {
        if (AudioSource* music = Music.get()) music->stop();
        return;
    }
    playRandomTrack();
}

void LevelValues::leaveTo(const std::string& scene) {
    if (LevelLoader* loader = LevelLoader::instance()) loader->loadScene(scene);
    if (AudioSystem* sounds = AudioSystem::init.get()) sounds->PlaySound("Click");
}

void LevelValues::GoMainMenu() {
    leaveTo("main menu");
}

void LevelValues::GoMap() {
    leaveTo("map");
}

}  // namespace tenacts
