// SPDX-License-Identifier: MIT
#include "platform/audio/sdl/SdlAudioOutput.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/engine/Log.h"

namespace tenacts {

SdlAudioOutput::SdlAudioOutput(AudioMixer& mixer) : mixer_(mixer) {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::write(std::string("AUDIO no sound: ") + SDL_GetError());
            return;
        }
        ownsSubsystem_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioOutput::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Rate and format are kept (SDL converts if the hardware differs); the channel count may be what the
    // device likes best, since the mix is mono anyway.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0) {
        Log::write(std::string("AUDIO no sound: ") + SDL_GetError());
        return;
    }
    channels_ = std::max<int>(have.channels, 1);
    sampleRate_ = have.freq;
    // The callback may ask for more than the buffer it announced; it then works in pieces of this size.
    mono_.resize(std::max<std::size_t>(have.samples, kBufferFrames));
    mixer_.attachOutput();
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        mixer_.detachOutput();
    }
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::render(AudioMixer& mixer, float* out, int frames, int channels, int sampleRate,
                            bool muted, std::vector<float>& mono) {
    if (muted || mono.empty()) {
        std::memset(out, 0,
                    sizeof(float) * static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
        return;
    }
    const int piece = static_cast<int>(mono.size());
    for (int done = 0; done < frames; done += piece) {
        const int n = std::min(piece, frames - done);
        mixer.mix(mono.data(), n, sampleRate);
        float* dst = out + static_cast<std::size_t>(done) * static_cast<std::size_t>(channels);
        for (int i = 0; i < n; ++i) {
            // Many voices at once may sum past full scale: clip rather than wrap.
            const float s = std::clamp(mono[static_cast<std::size_t>(i)], -1.0f, 1.0f);
            for (int c = 0; c < channels; ++c) *dst++ = s;
        }
    }
}

void SdlAudioOutput::callback(void* self, std::uint8_t* stream, int bytes) {
    auto& output = *static_cast<SdlAudioOutput*>(self);
    const int frameBytes = static_cast<int>(sizeof(float)) * output.channels_;
    const int frames = bytes / frameBytes;
    // A buffer that does not end on a whole frame gets silence in its last bytes, never stale memory.
    if (bytes % frameBytes != 0) std::memset(stream, 0, static_cast<std::size_t>(bytes));
    render(output.mixer_, reinterpret_cast<float*>(stream), frames, output.channels_, output.sampleRate_,
           output.muted_.load(), output.mono_);
}

}  // namespace tenacts
