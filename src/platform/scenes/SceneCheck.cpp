// SPDX-License-Identifier: MIT
#include "platform/scenes/SceneCheck.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

#include "platform/scenes/ComponentRegistry.h"
#include "platform/scenes/SceneLibrary.h"
#include "platform/scenes/SceneReader.h"

namespace tenacts {

namespace {

namespace fs = std::filesystem;

// Looks only at the folder itself, not below it. A missing folder gives an empty list rather than
// an error. The result is sorted because a directory iterator promises no order, so reports come
// out in the same order on each run.
std::vector<fs::path> jsonFilesIn(const fs::path& folder) {
    std::vector<fs::path> found;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return found;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.is_regular_file(ec) && entry.path().extension() == ".json") found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// One checking run: each check prints its problems and adds to two counters, and finish() turns
// those into the last line and the exit code.
class Checker {
public:
    explicit Checker(std::ostream& out) : out_(out) {}

    SceneLibrary& library(const fs::path& assets) {
        // The path is normalised for the key, so "assets/./" and "assets/" share one library and
        // with it one cache of templates already read.
        auto& slot = libraries_[assets.lexically_normal().generic_string()];
        if (!slot) slot = std::make_shared<SceneLibrary>(assets);
        return *slot;
    }

    void report(const std::vector<SceneProblem>& problems) {
        for (const SceneProblem& p : problems) out_ << p.text() << '\n';
        count_ += static_cast<int>(problems.size());
    }

    void checkBundled(const fs::path& assets) {
        SceneLibrary& lib = library(assets);
        const std::vector<fs::path> scenes = jsonFilesIn(assets / "scenes");
        // The build list lies in the same folder as the scenes but is not a scene itself, so it
        // does not count here.
        const bool hasScenes = std::any_of(scenes.begin(), scenes.end(),
                                           [](const fs::path& p) { return p.filename() != "scenes.json"; });
        std::error_code ec;
        // A folder that has neither scenes nor a list, such as one with templates alone, is not
        // blamed for the missing scenes.json. With a scene present, a missing list is a problem.
        if (hasScenes || fs::exists(assets / "scenes" / "scenes.json", ec)) {
            std::vector<SceneProblem> problems;
            lib.readBuildList(problems);
            report(problems);
            ++files_;
        }
        for (const fs::path& file : scenes) {
            if (file.filename() == "scenes.json") continue;
            // Prints just the problems of the scene's own document. Those of the templates it uses
            // come from the loop below, so they are not counted twice.
            report(lib.readScene(file.stem().string())->problems);
            ++files_;
        }
        for (const fs::path& file : jsonFilesIn(assets / "templates")) {
            // Takes the document from the library's cache when a scene has already caused it to be
            // read.
            if (const auto doc = lib.templateFile(file.stem().string())) report(doc->problems);
            ++files_;
        }
    }

    void checkFile(const fs::path& file, const fs::path& defaultAssets) {
        ++files_;
        const fs::path folder = file.parent_path();
        const bool inTemplates = folder.filename() == "templates";
        const bool inScenes = folder.filename() == "scenes";
        // For "game/scenes/a.json" the assets folder is "game", so its templates come from
        // "game/templates". A file elsewhere uses the default folder.
        const fs::path assets = (inTemplates || inScenes) ? folder.parent_path() : defaultAssets;
        SceneLibrary& lib = library(assets);
        if (inScenes && file.filename() == "scenes.json") {
            std::vector<SceneProblem> problems;
            lib.readBuildList(problems);
            return report(problems);
        }
        std::string text;
        std::string error;
        if (!readTextFile(file, text, error)) return report({{file.generic_string(), {}, {}, error}});
        // The library's reading also finds templates that lead back to themselves, so it is
        // preferred when it would open this very file. For "templates/a.txt" it would open
        // "a.json", so such a file is read directly below.
        if (inTemplates && fs::equivalent(file, lib.templatePath(file.stem().string()), ec_)) {
            if (const auto doc = lib.templateFile(file.stem().string())) report(doc->problems);
            return;
        }
        PreparedDocument doc;
        doc.file = file.generic_string();
        doc.name = file.stem().string();
        doc.kind = inTemplates ? DocumentKind::Template : DocumentKind::Scene;
        SceneReader::read(doc, text, lib.registry(), lib);
        report(doc.problems);
    }

    int finish() {
        out_ << "checked " << files_ << (files_ == 1 ? " file: " : " files: ");
        if (count_ == 0) {
            out_ << "no problems\n";
        } else {
            out_ << count_ << (count_ == 1 ? " problem\n" : " problems\n");
        }
        return count_ == 0 ? 0 : 1;
    }

private:
    std::ostream& out_;
    std::map<std::string, std::shared_ptr<SceneLibrary>> libraries_;
    // Takes the error of the path comparison, which then counts as "not the same file" instead of
    // throwing.
    std::error_code ec_;
    int files_ = 0;
    int count_ = 0;
};

}  // namespace

int checkSceneFiles(const std::vector<std::string>& files, std::ostream& out, const fs::path& assetsDir) {
    Checker checker(out);
    if (files.empty()) {
        checker.checkBundled(assetsDir);
    } else {
        for (const std::string& file : files) checker.checkFile(fs::path(file), assetsDir);
    }
    return checker.finish();
}

int checkAssetFolder(const std::filesystem::path& assetsDir, std::ostream& out) {
    Checker checker(out);
    checker.checkBundled(assetsDir);
    return checker.finish();
}

}  // namespace tenacts
