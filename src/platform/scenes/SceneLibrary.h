// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneManager.h"
#include "platform/scenes/PreparedDocument.h"
#include "platform/scenes/SceneProblem.h"
#include "platform/scenes/TemplateSource.h"

namespace tenacts {

class ComponentRegistry;

/// The scene and template files of one assets folder: "scenes/scenes.json" (the build list),
/// "scenes/<name>.json" and "templates/<name>.json". It reads and checks a scene whole before anything
/// is built, so a refused scene leaves the running one as it was, and keeps one hidden prototype per
/// template file for the engine it builds in. Single-threaded; used by one engine at a time.
class SceneLibrary final : public TemplateSource, public std::enable_shared_from_this<SceneLibrary> {
public:
    /// Reads the files of `assetsDir` with the shared registry (or `registry`, which must outlive it).
    /// Make it with std::make_shared: the Builds it hands out keep it alive.
    explicit SceneLibrary(std::filesystem::path assetsDir);
    SceneLibrary(std::filesystem::path assetsDir, ComponentRegistry& registry);

    const std::filesystem::path& assetsDir() const { return assetsDir_; }
    ComponentRegistry& registry() const { return registry_; }
    /// The files of a scene and of a template; the name must be plain (see plainName).
    std::filesystem::path scenePath(const std::string& name) const;
    std::filesystem::path templatePath(const std::string& name) const;
    /// A scene or template name is a plain file name: not empty, no folders, no "." or "..".
    static bool plainName(const std::string& name);

    /// The scene names of scenes/scenes.json in build order; problems (a missing or broken list, a listed
    /// scene without a file) are added to `problems`.
    std::vector<std::string> readBuildList(std::vector<SceneProblem>& problems);

    /// Reads and checks the named scene file; the result has problems when it cannot be loaded.
    std::shared_ptr<const PreparedDocument> readScene(const std::string& name);
    /// Reads and checks scene text (tests, tools, fuzzing); `file` names it in messages.
    std::shared_ptr<const PreparedDocument> readSceneText(std::string_view text, const std::string& file);
    /// Every problem of a document and of the template files it uses, each once.
    std::vector<SceneProblem> problemsOf(const PreparedDocument& doc);

    /// The SceneManager source: a Build for a scene without problems, else an empty one (problems logged).
    SceneManager::Build prepare(const std::string& sceneName);
    /// As prepare(), for a document already read.
    SceneManager::Build buildFor(std::shared_ptr<const PreparedDocument> doc);

    /// The hidden, never-updated prototype of a template file, made in the running engine when first
    /// asked for (and again after it is gone); null when there is no such template or it has problems.
    GameObject* prototype(const std::string& templateName);
    /// A TemplateRef to a template file, for code that copies templates by name.
    TemplateRef templateRef(const std::string& templateName);

    // TemplateSource
    std::shared_ptr<const PreparedDocument> templateFile(const std::string& name) override;
    bool sceneExists(const std::string& name) override;

private:
    /// No problems in the template or, through it, in any template it uses.
    bool usable(const std::string& name, std::vector<std::string>& visiting);
    /// True when template `from` names `target`, itself or through the templates it names.
    bool leadsTo(const std::string& from, const std::string& target, std::vector<std::string>& seen);
    void collectProblems(const PreparedDocument& doc, std::vector<SceneProblem>& out,
                         std::vector<std::string>& seen);

    std::filesystem::path assetsDir_;
    ComponentRegistry& registry_;
    std::unordered_map<std::string, std::shared_ptr<PreparedDocument>> templates_;
    std::unordered_map<std::string, Ref<GameObject>> prototypes_;
    Engine* prototypesEngine_ = nullptr;
    std::vector<std::string> buildList_;
    bool buildListRead_ = false;
};

/// Sets up `engine` to load scenes from `assetsDir`: the build list from scenes/scenes.json, the scene
/// source and the component copier for instantiate(). Call at start-up, after the components are
/// registered; problems with the build list are logged.
void installSceneFiles(Engine& engine, const std::filesystem::path& assetsDir);
/// The same with a library made by the caller (tests keep it to reach its prototypes).
void installSceneFiles(Engine& engine, std::shared_ptr<SceneLibrary> library);

/// Reads a whole file; false (with `error` set) when it cannot be read.
bool readTextFile(const std::filesystem::path& file, std::string& text, std::string& error);

}  // namespace tenacts
