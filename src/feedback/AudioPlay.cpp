// SPDX-License-Identifier: MIT
#include "feedback/AudioPlay.h"

#include "feedback/AudioSystem.h"

namespace tenacts {

// Forwards the authored sound name to the current AudioSystem, if one exists.
void AudioPlay::Playit() {
    if (AudioSystem* sounds = AudioSystem::init.get()) sounds->PlaySound(AudioName);
}

}  // namespace tenacts
