// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipRecipe.h"

namespace tenacts {

/// Owns the game's clips, made from a clip manifest (each synthesised when first played), and finds them
/// by name. Main thread only.
class AudioClipLibrary {
public:
    /// The bundled manifest: TENACTS_ASSETS_DIR/audio/clips.json.
    static std::filesystem::path bundledManifest();

    /// The library of the bundled manifest, loaded on the first call (call it at start-up so
    /// that a broken manifest shows at once). Throws AudioManifestError, naming file and entry, if the
    /// manifest is unusable; a later call tries again.
    static AudioClipLibrary& shared();

    /// An empty library.
    AudioClipLibrary() = default;
    AudioClipLibrary(const AudioClipLibrary&) = delete;
    AudioClipLibrary& operator=(const AudioClipLibrary&) = delete;

    /// Replaces every clip with those of the manifest file. Throws AudioManifestError naming the file (and
    /// the entry) when it cannot be read or has a bad entry; the library is then unchanged. Clips it replaces
    /// are destroyed, so Refs to them read null.
    void loadFile(const std::filesystem::path& file);
    /// As loadFile, from recipes already read (tests and tools).
    void load(const std::vector<ClipRecipe>& recipes);

    /// The clip with exactly that name (letter case counts), or null.
    AudioClip* find(std::string_view name) const;
    const std::vector<std::unique_ptr<AudioClip>>& clips() const { return clips_; }

private:
    std::vector<std::unique_ptr<AudioClip>> clips_;
};

}  // namespace tenacts
