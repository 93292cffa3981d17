// SPDX-License-Identifier: MIT
#include "platform/engine/SceneManager.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace tenacts {

// Switches scenes in two stages: the static calls only note a name in the current engine's
// manager, and performPendingLoad() later passes it to loadNow(), which does the work. One name is
// held at a time, so a later request replaces an earlier one. A scene built in code is looked up
// before the source is asked.
void SceneManager::addBuiltScene(const std::string& name, Build build) {
    // Adding a name again replaces its earlier build.
    std::erase_if(builtScenes_, [&name](const auto& p) { return p.first == name; });
    builtScenes_.emplace_back(name, std::move(build));
}

void SceneManager::loadScene(const std::string& name) {
    Engine::current().scenes().pending_ = name;
}

void SceneManager::loadScene(int buildIndex) {
    SceneManager& self = Engine::current().scenes();
    // A list of 3 accepts 0 to 2. A refused index leaves an earlier request pending.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(self.buildList_.size())) {
        Log::write("scene index " + std::to_string(buildIndex) + " is not in the build list");
        return;
    }
    self.pending_ = self.buildList_[static_cast<size_t>(buildIndex)];
}

void SceneManager::reloadScene() {
    SceneManager& self = Engine::current().scenes();
    self.pending_ = self.active_.name;
}

const Scene& SceneManager::activeScene() {
    return Engine::current().scenes().active_;
}

int SceneManager::indexOf(const std::string& name) const {
    const auto it = std::find(buildList_.begin(), buildList_.end(), name);
    return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

void SceneManager::performPendingLoad() {
    if (!pending_) return;
    const std::string name = std::move(*pending_);
    // Cleared before loading, so that a load asked while this one runs stays pending for the next
    // call.
    pending_.reset();
    loadNow(name);
}

bool SceneManager::loadNow(const std::string& name) {
    Build build;
    const auto code = std::find_if(builtScenes_.begin(), builtScenes_.end(),
                                   [&name](const auto& p) { return p.first == name; });
    if (code != builtScenes_.end()) {
        build = code->second;
    } else if (source_) {
        build = source_(name);
    }
    // Settled before anything is destroyed, so a refused load leaves the running scene whole.
    if (!build) {
        Log::write(active_.name.empty()
                       ? "scene \"" + name + "\" cannot be loaded"
                       : "scene \"" + name + "\" cannot be loaded; staying in \"" + active_.name + "\"");
        return false;
    }
    for (const auto& hook : beforeLoad) hook();
    engine_.destroySceneObjects();
    engine_.beginSceneGeneration();
    // Set before build() runs, so code in it that asks for the active scene gets the new name.
    active_ = Scene{name, indexOf(name)};
    {
        // The inner scope ends the batch before `loaded` is raised.
        ObjectBatch batch;
        build();
    }
    loaded.raise();
    return true;
}

}  // namespace tenacts
