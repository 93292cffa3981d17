// SPDX-License-Identifier: MIT
#include "platform/audio/AudioClipLibrary.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "platform/audio/AudioManifestError.h"
#include "platform/audio/ClipManifest.h"

namespace tenacts {

std::filesystem::path AudioClipLibrary::bundledManifest() {
    return std::filesystem::path(TENACTS_ASSETS_DIR) / "audio" / "clips.json";
}

AudioClipLibrary& AudioClipLibrary::shared() {
    // A throwing initialiser leaves the static unmade, so the next call tries again.
    static AudioClipLibrary& library = []() -> AudioClipLibrary& {
        auto* made = new AudioClipLibrary;  // lives for the run: clips may be read until the very end
        try {
            made->loadFile(bundledManifest());
        } catch (...) {
            delete made;
            throw;
        }
        return *made;
    }();
    return library;
}

void AudioClipLibrary::loadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AudioManifestError(fmt::format("{}: cannot be read", file.string()));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw AudioManifestError(fmt::format("{}: cannot be read", file.string()));
    load(parseClipManifest(text.str(), file.string()));
}

void AudioClipLibrary::load(const std::vector<ClipRecipe>& recipes) {
    std::vector<std::unique_ptr<AudioClip>> made;
    made.reserve(recipes.size());
    // Synthesised when first played: start-up reads the manifest only.
    for (const ClipRecipe& r : recipes) made.push_back(std::make_unique<AudioClip>(r));
    clips_ = std::move(made);
}

AudioClip* AudioClipLibrary::find(std::string_view name) const {
    for (const auto& c : clips_) {
        if (c->name() == name) return c.get();
    }
    return nullptr;
}

}  // namespace tenacts
