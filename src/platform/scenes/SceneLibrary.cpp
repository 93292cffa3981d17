// SPDX-License-Identifier: MIT
#include "platform/scenes/SceneLibrary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/engine/Log.h"
#include "platform/scenes/ComponentRegistry.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/scenes/SceneReader.h"

namespace tenacts {

namespace {
/// Larger files are refused rather than read (a level is far smaller).
constexpr std::uintmax_t largestFile = 64u * 1024u * 1024u;
}  // namespace

// Sets `text` only on success and `error` only on failure. templateFile() compares the message "no
// such file" word for word, so that text is part of the contract.
bool readTextFile(const std::filesystem::path& file, std::string& text, std::string& error) {
    // One open, one stat and reads straight into the text: a load reads a dozen files.
    // Not blocking, so that a pipe in its place is refused, not waited on.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        std::error_code ec;
        // Tells a file that exists but will not open, for lack of rights for instance, from one
        // that is not there.
        error = std::filesystem::is_regular_file(file, ec) ? "cannot be opened" : "no such file";
        return false;
    }
    struct stat info {};
    // Opening a folder for reading succeeds on POSIX systems, so the kind is checked on the open
    // descriptor. Anything but a regular file counts as missing.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = "no such file";
        return false;
    }
    // Checked before the buffer is made, so a huge file costs no memory.
    if (static_cast<std::uintmax_t>(info.st_size) > largestFile) {
        ::close(fd);
        error = "file too large";
        return false;
    }
    std::string buffer(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t filled = 0;
    for (;;) {
        // Also keeps the read length above 0, since a read of 0 bytes returns 0 and would look
        // like the end. A file of 100 bytes fills the buffer, which grows to 4196; the next read
        // returns 0 and the text is cut back to 100.
        if (filled == buffer.size()) buffer.resize(buffer.size() + 4096);  // grown since the stat
        const ::ssize_t got = ::read(fd, buffer.data() + filled, buffer.size() - filled);
        // A signal interrupted the read before it gave any bytes, so it is simply tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ::close(fd);
            error = "cannot be read";
            return false;
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
        // The size is checked again because the file may have grown after the stat.
        if (filled > largestFile) {
            ::close(fd);
            error = "file too large";
            return false;
        }
    }
    ::close(fd);
    buffer.resize(filled);
    text = std::move(buffer);
    return true;
}

SceneLibrary::SceneLibrary(std::filesystem::path assetsDir)
    : SceneLibrary(std::move(assetsDir), ComponentRegistry::shared()) {}

SceneLibrary::SceneLibrary(std::filesystem::path assetsDir, ComponentRegistry& registry)
    : assetsDir_(std::move(assetsDir)), registry_(registry) {}

// Names become paths by joining, so a separator or ".." could lead out of the folder, and a zero
// byte would end the path early in the system call. The length limit of 200 is in bytes, without
// ".json".
bool SceneLibrary::plainName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 200) return false;
    return std::none_of(name.begin(), name.end(), [](char c) { return c == '/' || c == '\\' || c == '\0'; });
}

std::filesystem::path SceneLibrary::scenePath(const std::string& name) const {
    return assetsDir_ / "scenes" / (name + ".json");
}

std::filesystem::path SceneLibrary::templatePath(const std::string& name) const {
    return assetsDir_ / "templates" / (name + ".json");
}

// On a list that cannot be read or has the wrong shape it returns no names and leaves the stored
// list and its flag as they were. Bad entries are reported one by one and the rest is still read.
std::vector<std::string> SceneLibrary::readBuildList(std::vector<SceneProblem>& problems) {
    const std::filesystem::path file = assetsDir_ / "scenes" / "scenes.json";
    const std::string label = file.generic_string();
    std::vector<std::string> names;
    std::string text;
    std::string error;
    if (!readTextFile(file, text, error)) {
        problems.push_back({label, {}, {}, error});
        return names;
    }
    nlohmann::json list;
    try {
        list = nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        // The full reader gives line and column; reuse it for the message.
        PreparedDocument doc;
        doc.file = label;
        // The text has just failed to parse, so the reader stops at its parse step and adds the
        // problem with its position.
        SceneReader::read(doc, text, registry_, *this);
        for (auto& p : doc.problems) problems.push_back(std::move(p));
        return names;
    }
    // Both {"scenes": [...]} and a bare list are accepted. An object without "scenes" stays an
    // object and fails the check below.
    const nlohmann::json* scenes = list.is_object() && list.contains("scenes") ? &list["scenes"] : &list;
    if (!scenes->is_array()) {
        problems.push_back({label, {}, {}, "the scene list is {\"scenes\": [\"name\", ...]} in build order"});
        return names;
    }
    for (std::size_t i = 0; i < scenes->size(); ++i) {
        const nlohmann::json& entry = (*scenes)[i];
        // The place counts from 0, so the second entry is reported as "scenes[1]".
        const std::string place = "scenes[" + std::to_string(i) + "]";
        if (!entry.is_string() || !plainName(entry.get<std::string>())) {
            problems.push_back(
                {label,
                 {},
                 place,
                 "expected a scene name (a plain file name), found " + SceneValue(&entry).dump()});
            continue;
        }
        const std::string name = entry.get<std::string>();
        // The first mention keeps its position in the build order; later ones are reported and
        // dropped.
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            problems.push_back({label, {}, place, "scene \"" + name + "\" is listed twice"});
            continue;
        }
        std::error_code ec;
        // A name without a file is reported but still goes into the list, so the names after it
        // keep their build positions.
        if (!std::filesystem::is_regular_file(scenePath(name), ec)) {
            problems.push_back(
                {label, {}, place, "scene \"" + name + "\" has no file " + scenePath(name).generic_string()});
        }
        names.push_back(name);
    }
    buildList_ = names;
    buildListRead_ = true;
    return names;
}

// The result is never null: a bad name or an unreadable file gives a document that holds just the
// problem. Nothing is cached, so each call reads the file again.
std::shared_ptr<const PreparedDocument> SceneLibrary::readScene(const std::string& name) {
    auto doc = std::make_shared<PreparedDocument>();
    doc->name = name;
    doc->kind = DocumentKind::Scene;
    if (!plainName(name)) {
        doc->file = name;
        doc->problems.push_back({name, {}, {}, "a scene name is a plain file name"});
        return doc;
    }
    doc->file = scenePath(name).generic_string();
    std::string text;
    std::string error;
    if (!readTextFile(scenePath(name), text, error)) {
        doc->problems.push_back({doc->file, {}, {}, error});
        return doc;
    }
    SceneReader::read(*doc, text, registry_, *this);
    return doc;
}

std::shared_ptr<const PreparedDocument> SceneLibrary::readSceneText(std::string_view text,
                                                                    const std::string& file) {
    auto doc = std::make_shared<PreparedDocument>();
    doc->file = file;
    // The name comes from the label alone; no file is opened for it.
    doc->name = std::filesystem::path(file).stem().string();
    doc->kind = DocumentKind::Scene;
    SceneReader::read(*doc, text, registry_, *this);
    return doc;
}

// Each template is read once per library, and later changes to its file are not seen. Null means a
// name that is not plain or a file that is not there; other failures give a document with
// problems.
std::shared_ptr<const PreparedDocument> SceneLibrary::templateFile(const std::string& name) {
    if (!plainName(name)) return nullptr;
    const auto cached = templates_.find(name);
    if (cached != templates_.end()) return cached->second;
    const std::filesystem::path path = templatePath(name);
    std::string text;
    std::string error;
    if (!readTextFile(path, text, error)) {
        if (error == "no such file") {
            // The missing file is remembered as null too, so further uses of the name do not go to
            // the disk again.
            templates_.emplace(name, nullptr);
            return nullptr;
        }
        // The file is there but could not be read, so the reason is kept in a document for callers
        // to report.
        auto doc = std::make_shared<PreparedDocument>();
        doc->file = path.generic_string();
        doc->problems.push_back({doc->file, {}, {}, error});
        templates_.emplace(name, doc);
        return doc;
    }
    auto doc = std::make_shared<PreparedDocument>();
    doc->name = name;
    doc->file = path.generic_string();
    doc->kind = DocumentKind::Template;
    // In the cache before reading, so a template that names itself (or one naming it back) finds it.
    templates_.emplace(name, doc);
    // Reading may come back into templateFile() for the templates this one uses, and through them
    // for this one, which is then found in the cache half filled.
    SceneReader::read(*doc, text, registry_, *this);
    // A copy is made from a whole prototype, so a template cannot copy one that needs it to exist first.
    for (const std::string& copied : doc->copiedTemplates) {
        std::vector<std::string> seen;
        // If "a" holds a copy of "b" and "b" refers to "a", the walk from "b" reaches "a" and the
        // problem is reported. Plain references in a circle are allowed, as the loop covers copied
        // templates only.
        if (copied != name && leadsTo(copied, name, seen)) {
            doc->problems.push_back({doc->file,
                                     doc->objects.empty() ? std::string() : doc->objects.front().label,
                                     {},
                                     "it holds a copy of template \"" + copied +
                                         "\", which leads back to \"" + name +
                                         "\"; the copy would be made before \"" + name + "\" exists"});
        }
    }
    return doc;
}

// A depth-first walk over copies and references alike. It looks only in the cache and reads no
// file, so a name not cached, or cached as missing, is a dead end.
bool SceneLibrary::leadsTo(const std::string& from, const std::string& target,
                           std::vector<std::string>& seen) {
    if (from == target) return true;
    // Without this a circle that does not contain the target would be walked for ever.
    if (std::find(seen.begin(), seen.end(), from) != seen.end()) return false;
    seen.push_back(from);
    const auto it = templates_.find(from);
    if (it == templates_.end() || !it->second) return false;
    for (const auto& list : {&it->second->copiedTemplates, &it->second->referencedTemplates}) {
        for (const std::string& next : *list) {
            if (leadsTo(next, target, seen)) return true;
        }
    }
    return false;
}

// True for a name in the build list, even when its file is missing, and for a scene file the list
// does not mention.
bool SceneLibrary::sceneExists(const std::string& name) {
    if (!buildListRead_) {
        std::vector<SceneProblem> ignored;
        readBuildList(ignored);
        // readBuildList() sets the flag only when it succeeds. Setting it here as well keeps a
        // missing or broken list from being read again on each call.
        buildListRead_ = true;
    }
    if (std::find(buildList_.begin(), buildList_.end(), name) != buildList_.end()) return true;
    std::error_code ec;
    return plainName(name) && std::filesystem::is_regular_file(scenePath(name), ec);
}

bool SceneLibrary::usable(const std::string& name, std::vector<std::string>& visiting) {
    // `visiting` is the path from the first template down to this one. A name already on it is
    // being judged further up, so it counts as usable here and a circle of references ends.
    if (std::find(visiting.begin(), visiting.end(), name) != visiting.end()) return true;
    const auto doc = templateFile(name);
    if (!doc || !doc->ok()) return false;
    visiting.push_back(name);
    bool ok = true;
    for (const auto& list : {&doc->copiedTemplates, &doc->referencedTemplates}) {
        for (const std::string& used : *list) ok = ok && usable(used, visiting);
    }
    // Taken off again because the list is a path, not a record of what has been seen.
    visiting.pop_back();
    return ok;
}

void SceneLibrary::collectProblems(const PreparedDocument& doc, std::vector<SceneProblem>& out,
                                   std::vector<std::string>& seen) {
    // The document's own problems come first, then those of its templates, depth first.
    for (const SceneProblem& p : doc.problems) out.push_back(p);
    for (const auto& list : {&doc.copiedTemplates, &doc.referencedTemplates}) {
        for (const std::string& used : *list) {
            // A template used in several places is entered once, which keeps its problems from
            // repeating and ends circles.
            if (std::find(seen.begin(), seen.end(), used) != seen.end()) continue;
            seen.push_back(used);
            if (const auto t = templateFile(used)) collectProblems(*t, out, seen);
        }
    }
}

std::vector<SceneProblem> SceneLibrary::problemsOf(const PreparedDocument& doc) {
    std::vector<SceneProblem> out;
    std::vector<std::string> seen;
    // Marks the document itself as seen, so a template that leads back to itself does not list its
    // problems a second time.
    if (doc.kind == DocumentKind::Template) seen.push_back(doc.name);
    collectProblems(doc, out, seen);
    // A template that is fine itself but leads to a broken one.
    if (out.empty()) {
        for (const auto& list : {&doc.copiedTemplates, &doc.referencedTemplates}) {
            for (const std::string& used : *list) {
                std::vector<std::string> visiting;
                // Catches a template that has no document to take problems from, such as a missing
                // file further down.
                if (!usable(used, visiting))
                    out.push_back({doc.file, {}, {}, "template \"" + used + "\" cannot be built"});
            }
        }
    }
    return out;
}

SceneManager::Build SceneLibrary::prepare(const std::string& sceneName) {
    return buildFor(readScene(sceneName));
}

// All checks are made now, before anything is built. The empty Build returned on problems tells
// the caller that there is nothing to run.
SceneManager::Build SceneLibrary::buildFor(std::shared_ptr<const PreparedDocument> doc) {
    const std::vector<SceneProblem> problems = problemsOf(*doc);
    if (!problems.empty()) {
        for (const SceneProblem& p : problems) Log::write(p.text());
        return {};
    }
    // The Build holds both the library and the document, whose JSON the components point into,
    // until it is destroyed. shared_from_this() needs the library to be owned by a shared_ptr.
    return [self = shared_from_this(), doc] {
        // The prototypes are made before the scene's own objects. When the builder asks for one by
        // name later, it gets the finished one from the map.
        for (const std::string& name : doc->copiedTemplates) self->prototype(name);
        for (const std::string& name : doc->referencedTemplates) self->prototype(name);
        SceneBuilder::build(*doc, self->registry_,
                            [self](const std::string& name) { return self->prototype(name); });
    };
}

GameObject* SceneLibrary::prototype(const std::string& templateName) {
    Engine* engine = Engine::currentOrNull();
    if (!engine) return nullptr;
    // Prototypes are objects of one engine, so those of an earlier engine are forgotten when
    // another is running.
    if (engine != prototypesEngine_) {
        prototypes_.clear();
        prototypesEngine_ = engine;
    }
    Ref<GameObject>& slot = prototypes_[templateName];
    // The Ref gives null once its object is gone, and then the prototype is made anew below.
    if (GameObject* alive = slot.get()) return alive;
    std::vector<std::string> visiting;
    // Checks the template and those it leads to first, so building does not stop halfway. It also
    // guarantees that the document fetched next is not null.
    if (!usable(templateName, visiting)) return nullptr;
    const std::shared_ptr<const PreparedDocument> doc = templateFile(templateName);

    ObjectBatch batch;
    // Templates this one copies must be whole before it is made; the ones it only names need only exist.
    for (const std::string& name : doc->copiedTemplates) prototype(name);
    SceneBuilder::build(
        *doc, registry_, [this](const std::string& name) { return prototype(name); },
        [&](const LiveObjects& live) {
            // The reader puts a template's root at index 0, so the first live object is the one to
            // hide and keep.
            GameObject& root = *live.objects.front();
            // Hidden before the batch closes, so no moment of it ever runs.
            root.setActive(false);
            root.keepAcrossLoads();
            // Stored before the referenced templates are made. If "a" refers to "b" and "b" to
            // "a", the call for "b" finds "a" here; without it the two would build each other
            // without end.
            prototypes_[templateName] = &root;
            for (const std::string& name : doc->referencedTemplates) prototype(name);
        });
    // Null when the build did not reach the callback that stores the root.
    return prototypes_[templateName].get();
}

// The name is kept even when there is no prototype, in which case the object in it is null.
TemplateRef SceneLibrary::templateRef(const std::string& templateName) {
    return TemplateRef{templateName, prototype(templateName)};
}

void installSceneFiles(Engine& engine, std::shared_ptr<SceneLibrary> library) {
    std::vector<SceneProblem> problems;
    // Problems do not stop the set-up: the names that could be read are used, and the problems go
    // to the log.
    engine.scenes().setBuildList(library->readBuildList(problems));
    for (const SceneProblem& p : problems) Log::write(p.text());
    // The source holds a share of the library, which therefore lives as long as the engine keeps
    // the source.
    engine.scenes().setSource([library](const std::string& name) { return library->prepare(name); });
    // The engine gets a pointer into the registry, so the registry must stay alive while the
    // engine makes copies.
    engine.setCopier(&library->registry().copier());
}

void installSceneFiles(Engine& engine, const std::filesystem::path& assetsDir) {
    installSceneFiles(engine, std::make_shared<SceneLibrary>(assetsDir));
}

}  // namespace tenacts
