// SPDX-License-Identifier: MIT
#include "app/GameSetup.h"

#include <algorithm>
#include <ostream>

#include "app/GameComponents.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioManifestError.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SafeText.h"
#include "platform/physics/Layers.h"
#include "platform/scenes/ComponentRegistry.h"
#include "platform/scenes/PlatformComponents.h"
#include "platform/scenes/SceneLibrary.h"
#include "platform/services/DataDirectory.h"
#include "platform/services/PreferencesStore.h"

namespace tenacts {

// Gets a process ready to play: prepare loads the assets and settles where progress is saved,
// startScene then picks a name and loadStartScene loads it. Reasons for a refusal go to the
// caller's stream; a returned exit code means stop, and nullopt means carry on. The clip library
// and the preferences store are shared by the whole process, not owned by the engine passed in.
void GameSetup::registerComponents() {
    // The static's initialiser runs on the first call only, so both prepare and a bare check may
    // call this freely.
    static const bool registered = [] {
        registerPlatformComponents();
        registerGameComponents(ComponentRegistry::shared());
        return true;
    }();
    (void)registered;
}

namespace {

// A folder of its own assets may leave out what it does not change: the game's own file serves then.
std::filesystem::path assetFile(const std::filesystem::path& assetsDir, const std::filesystem::path& name) {
    // With the error code, a path that cannot be examined counts as absent instead of throwing.
    std::error_code ec;
    const std::filesystem::path file = assetsDir / name;
    return std::filesystem::exists(file, ec) ? file : std::filesystem::path(TENACTS_ASSETS_DIR) / name;
}

// Synthesising every clip takes a while: only a different manifest is read again.
void loadClips(const std::filesystem::path& manifest) {
    static std::filesystem::path loaded = AudioClipLibrary::bundledManifest();
    AudioClipLibrary& library = AudioClipLibrary::shared();
    // The comparison is on text alone: "a/./clips.json" equals "a/clips.json", but a relative and
    // an absolute path to one file differ and cause a reload.
    if (manifest.lexically_normal() == loaded.lexically_normal()) return;
    library.loadFile(manifest);
    // Reached only when loadFile did not throw, so a manifest that failed is tried again next
    // time.
    loaded = manifest;
}

}  // namespace

std::optional<ExitCode> GameSetup::prepare(Engine& engine, const LaunchOptions& options, std::ostream& err,
                                           std::string* notSaved) {
    registerComponents();

    try {
        loadClips(assetFile(options.assetsDir, "audio/clips.json"));
    } catch (const AudioManifestError& e) {
        err << "tenacts: " << safeText(e.what()) << "\n";
        return ExitCode::BadInputFile;
    }
    const std::filesystem::path layers = assetFile(options.assetsDir, "layers.json");
    {
        // Captures what the loader logs, so its last line can serve as the reason. Unlike a bad
        // clip manifest, a bad layers file does not stop the start.
        LogCapture why;
        if (!Layers::load(layers)) {
            err << "tenacts: " << (why.lines().empty() ? layers.string() : why.lines().back())
                << " (playing with the built-in layers)\n";
        }
    }

    const std::filesystem::path dataDir = options.dataDir ? *options.dataDir : defaultDataDirectory();
    const std::string problem =
        dataDir.empty()
            ? std::string("there is no data folder (neither XDG_DATA_HOME nor a home folder is set)")
            : dataDirectoryProblem(dataDir);
    if (!problem.empty()) {
        if (!notSaved) {
            err << "tenacts: the data folder '" << safeText(dataDir.string())
                << "' cannot be created or written: " << safeText(problem) << "\n";
            return ExitCode::DataDirUnusable;
        }
        *notSaved = "Progress will not be saved: " + safeText(problem);
        Log::write("DATA DIR " + *notSaved);
    }
    // Only a missing path skips this; a folder with a problem still gets here when the caller
    // passed notSaved.
    if (!dataDir.empty()) PreferencesStore::shared().open(preferencesFile(dataDir));

    installSceneFiles(engine, options.assetsDir);
    // Progress is saved at every scene change, as players expect from a level-based game.
    engine.scenes().beforeLoad.push_back([] { PreferencesStore::shared().flush(); });
    return std::nullopt;
}

std::string GameSetup::startScene(const Engine& engine, const LaunchOptions& options) {
    if (!options.scene.empty()) return options.scene;
    const auto& list = engine.scenes().buildList();
    return list.empty() ? std::string{} : list.front();
}

std::optional<ExitCode> GameSetup::loadStartScene(Engine& engine, const LaunchOptions& options,
                                                  const std::string& scene, std::ostream& err) {
    // Must exist before loadNow, whose log lines become the error text below.
    LogCapture why;
    if (!scene.empty() && engine.scenes().loadNow(scene)) return std::nullopt;
    std::error_code ec;
    // The name is tested before it is joined into a path; one that fails is reported as unknown.
    const bool hasFile = SceneLibrary::plainName(scene) &&
                         std::filesystem::exists(options.assetsDir / "scenes" / (scene + ".json"), ec);
    if (hasFile) {
        // The last line only says that the load failed; the ones before it are the file's problems.
        err << "tenacts: the scene \"" << safeText(scene) << "\" cannot be loaded:\n";
        // Writing i + 1 < size keeps an empty capture from wrapping around: three lines print two,
        // none print nothing.
        for (std::size_t i = 0; i + 1 < why.lines().size(); ++i) err << "  " << why.lines()[i] << "\n";
        return ExitCode::UnknownScene;
    }
    const auto& list = engine.scenes().buildList();
    err << "tenacts: unknown scene \"" << safeText(scene) << "\" (known:";
    // Two scenes give (known: "a", "b") and an empty list gives (known: none).
    for (std::size_t i = 0; i < list.size(); ++i)
        err << (i == 0 ? " \"" : ", \"") << safeText(list[i]) << '"';
    err << (list.empty() ? " none" : "") << ")\n";
    return ExitCode::UnknownScene;
}

void GameSetup::shutdown() {
    PreferencesStore::shared().flush();
}

}  // namespace tenacts
