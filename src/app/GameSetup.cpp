// SPDX-License-Identifier: MIT
#include "app/GameSetup.h"

#include <ostream>

#include "app/GameComponents.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioManifestError.h"
#include "platform/engine/Engine.h"
#include "platform/scenes/ComponentRegistry.h"
#include "platform/scenes/PlatformComponents.h"
#include "platform/scenes/SceneLibrary.h"
#include "platform/services/DataDirectory.h"
#include "platform/services/PreferencesStore.h"

namespace tenacts {

void GameSetup::registerComponents() {
    static const bool registered = [] {
        registerPlatformComponents();
        registerGameComponents(ComponentRegistry::shared());
        return true;
    }();
    (void)registered;
}

std::optional<ExitCode> GameSetup::prepare(Engine& engine, const LaunchOptions& options, std::ostream& err) {
    registerComponents();

    try {
        AudioClipLibrary::shared();
    } catch (const AudioManifestError& e) {
        err << "tenacts: " << e.what() << "\n";
        return ExitCode::BadInputFile;
    }

    const std::filesystem::path dataDir = options.dataDir ? *options.dataDir : defaultDataDirectory();
    if (dataDir.empty() || !ensureDataDirectory(dataDir)) {
        err << "tenacts: the data folder '" << dataDir.string() << "' cannot be created or written\n";
        return ExitCode::DataDirUnusable;
    }
    PreferencesStore::shared().open(preferencesFile(dataDir));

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

void GameSetup::shutdown() { PreferencesStore::shared().flush(); }

}  // namespace tenacts
