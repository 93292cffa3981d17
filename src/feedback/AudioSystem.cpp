// SPDX-License-Identifier: MIT
#include "feedback/AudioSystem.h"

#include <algorithm>
#include <cctype>

#include "feedback/OptionsScript.h"
#include "platform/engine/Log.h"
#include "platform/services/PreferencesStore.h"

namespace tenacts {

namespace {

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

void AudioSystem::onCreate() {
    init = this;
    AS = getComponent<AudioSource>();
    GameObject& holder = GameObject::create("Audio Source Holder");
    holder.transform().setParent(&transform(), false);
    SrsHoulder = holder;
    AudioSrs.clear();
    for (int i = 0; i < SrsCount; ++i) {
        auto& source = holder.addComponent<AudioSource>();
        // Pooled sources only ever play one-shots; nothing should sound when the pool wakes up.
        source.playOnAwake = false;
        AudioSrs.emplace_back(source);
    }
}

void AudioSystem::onStart() {
    OptionsScript::onOptionChanges.add(*this, &AudioSystem::settingsChanges);
    settingsChanges();
}

void AudioSystem::onDestroy() {
    OptionsScript::onOptionChanges.remove(*this, &AudioSystem::settingsChanges);
}

void AudioSystem::settingsChanges() {
    const PreferencesStore& store = PreferencesStore::shared();
    OverVolum = store.getFloat("EffectVolum" + SaveHashkey);
    OverMute = store.getInt("Mute") > 0;
    // Sources authored as effects or music (a zipline's slide) follow the same settings as named sounds.
    AudioSource::setChannelSettings({OverVolum, store.getFloat("MusicVolume" + SaveHashkey), OverMute});
}

bool AudioSystem::chooseSource() {
    // Every idle source overwrites the choice, so the last idle one wins; with all busy, the previous
    // play's source is reused (its one-shots overlap).
    for (const Ref<AudioSource>& source : AudioSrs) {
        if (source && !source->isPlaying()) AS = source;
    }
    if (!AS) AS = getComponent<AudioSource>();
    if (!AS) {
        Log::write("NO AUDIO SOURCE");
        return false;
    }
    return true;
}

const audio* AudioSystem::findRow(const std::string& name) const {
    const std::string wanted = lowered(name);
    const audio* found = nullptr;
    for (const audio& row : Audios) {
        if (lowered(row.Name) == wanted) found = &row;
    }
    return found;
}

void AudioSystem::PlaySound(const std::string& Clip) {
    if (!chooseSource()) return;
    const audio* row = findRow(Clip);
    if (!row) {
        Log::write("NO CLIP");
        return;
    }
    AudioSource& source = *AS;
    source.volume = OverVolum;
    if (OverMute) return;
    // The store is read again here, so a volume written without the notice still applies.
    source.volume = PreferencesStore::shared().getFloat("EffectVolum" + SaveHashkey);
    source.pitch = row->Pitch;
    source.playOneShot(row->Clip);
}

void AudioSystem::PlaySound(int SoundIndex, float Volume, float Pitch) {
    if (!chooseSource()) return;
    if (SoundIndex < 0 || SoundIndex >= static_cast<int>(Audios.size())) {
        Log::write("NO CLIP");
        return;
    }
    AudioSource& source = *AS;
    source.volume = Volume;
    source.pitch = Pitch;
    source.playOneShot(Audios[static_cast<std::size_t>(SoundIndex)].Clip);
}

void AudioSystem::PlaySound(const Ref<AudioClip>& Clip, float Volume, float Pitch) {
    if (!chooseSource()) return;
    AudioSource& source = *AS;
    source.volume = Volume;
    source.pitch = Pitch;
    source.playOneShot(Clip);
}

void AudioSystem::PlaySound(const std::string& Clip, float Volume, float Pitch) {
    if (!chooseSource()) return;
    const audio* row = findRow(Clip);
    if (!row) return;
    AudioSource& source = *AS;
    source.volume = Volume;
    source.pitch = Pitch;
    source.playOneShot(row->Clip);
}

}  // namespace tenacts
