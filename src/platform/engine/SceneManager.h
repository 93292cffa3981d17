// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Event.h"

namespace tenacts {

class Engine;

/// The running scene's name and its place in the build list (-1 when it is not in the list).
struct Scene {
    std::string name;
    int buildIndex = -1;
};

/// Loads scenes by name or build index. A load asked during a frame happens at the end of that frame:
/// every object not kept across loads is destroyed, the new scene's objects are created, then their
/// onCreate and onEnable run; onStart comes on the next frame.
class SceneManager {
public:
    /// Creates the objects of a scene (the engine wraps it in an ObjectBatch).
    using Build = std::function<void()>;
    /// Prepares the named scene without touching the running one; an empty Build means the scene
    /// cannot be loaded (the source has logged why) and the running scene stays.
    using Source = std::function<Build(const std::string& name)>;

    explicit SceneManager(Engine& engine) : engine_(engine) {}

    /// The scenes in build order; indices refer to this list.
    void setBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
    const std::vector<std::string>& buildList() const { return buildList_; }
    void setSource(Source source) { source_ = std::move(source); }
    /// Adds a scene built in code (tests, tools); it takes precedence over the source.
    void addBuiltScene(const std::string& name, Build build);

    /// Asks for a load at the end of this frame; a later ask in the same frame wins.
    static void loadScene(const std::string& name);
    static void loadScene(int buildIndex);
    /// Asks for the running scene to load again.
    static void reloadScene();
    static const Scene& activeScene();

    /// Loads at once (front ends at start-up, the frame loop for a pending load). False when refused.
    bool loadNow(const std::string& name);
    /// Performs the pending load, if any.
    void performPendingLoad();
    bool hasPendingLoad() const { return pending_.has_value(); }
    const Scene& active() const { return active_; }
    int indexOf(const std::string& name) const;

    /// Raised after a scene's objects have been created and enabled.
    Event<> loaded;
    /// Raised before the running scene's objects are destroyed (the preferences store flushes here).
    std::vector<std::function<void()>> beforeLoad;

private:
    Engine& engine_;
    std::vector<std::string> buildList_;
    std::vector<std::pair<std::string, Build>> builtScenes_;
    Source source_;
    Scene active_;
    std::optional<std::string> pending_;
};

}  // namespace tenacts
