// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the scene loader as a scene file. Whatever the input, reading must not crash,
// and a scene it accepts must build, run a frame and go away cleanly.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/LayerMask.h"
#include "platform/scenes/ComponentRegistry.h"
#include "platform/scenes/SceneLibrary.h"

namespace tenacts {
namespace {

enum class Mode { Off, On };

// A record rather than a component, used in Piece's list of rows. Its reference lets a scene file
// put a link inside a list element.
struct Row {
    std::string name;
    float volume = 1.0f;
    Ref<GameObject> source;
};

class Box : public Component {
public:
    Vec2 size{1, 1};
};

// Has fields of many different kinds, so one component in a scene file can reach the reading of
// plain values, enums, vectors, links, templates, lists and events.
class Piece : public Component {
public:
    bool flag = false;
    int count = 0;
    float speed = 0.0f;
    std::string label;
    Mode mode = Mode::Off;
    Vec2 offset;
    Vec3 point;
    Color tint;
    Quat turn;
    LayerMask mask;
    Ref<GameObject> target;
    Ref<Transform> anchor;
    Ref<Piece> peer;
    Ref<Box> box;
    TemplateRef spawn;
    std::vector<float> weights;
    std::vector<Ref<GameObject>> waypoints;
    std::vector<Row> rows;
    AuthoredEvent onHit;
    // Raised by Ping and not registered as a field, so a scene file can change it only through an
    // event. onStart reads it to decide whether to copy.
    int calls = 0;

    // The operations take no argument, an int, a float, a bool and a text, so an authored event
    // can try each of these argument kinds.
    void Ping() { ++calls; }
    void SetCount(int c) { count = c; }
    void SetSpeed(float s) { speed = s; }
    void SetFlag(bool b) { flag = b; }
    void SetLabel(const std::string& s) { label = s; }
    void onStart() override {
        // The event runs before the copying below, so it can still change the outcome: three calls
        // of Ping bring `calls` to 3 and nothing is copied.
        onHit.invoke(AuthoredValue{1.5f});
        // Copying a template must work from anything the loader accepted.
        if (GameObject* prototype = spawn.get(); prototype && calls < 3)
            instantiate(*prototype, Vec3{1, 2, 0}, Quat::fromZ(30));
    }
};

// `registry` is declared before `library`, so it is built first and destroyed last. The library is
// constructed from it, which makes that order matter.
struct Setup {
    ComponentRegistry registry;
    std::shared_ptr<SceneLibrary> library;

    Setup() {
        // The enum and the record are registered ahead of Piece, whose fields `mode` and `rows`
        // use them.
        registry.addEnum<Mode>({{"Off", Mode::Off}, {"On", Mode::On}});
        registry.addRecord<Row>("Row")
            .field("name", &Row::name)
            .field("volume", &Row::volume)
            .field("source", &Row::source);
        // Registered under the name of the collider component, so scene files using that name are
        // read here without real physics behind them.
        registry.add<Box>("BoxCollider2D").field("size", &Box::size);
        registry.add<Piece>("Piece")
            .field("flag", &Piece::flag)
            .field("count", &Piece::count)
            .field("speed", &Piece::speed)
            .field("label", &Piece::label)
            .field("mode", &Piece::mode)
            .field("offset", &Piece::offset)
            .field("point", &Piece::point)
            .field("tint", &Piece::tint)
            .field("turn", &Piece::turn)
            .field("mask", &Piece::mask)
            .field("target", &Piece::target)
            .field("anchor", &Piece::anchor)
            .field("peer", &Piece::peer)
            .field("box", &Piece::box)
            .field("spawn", &Piece::spawn)
            .field("weights", &Piece::weights)
            .field("waypoints", &Piece::waypoints)
            .field("rows", &Piece::rows)
            .field("onHit", &Piece::onHit)
            .operation("Ping", &Piece::Ping)
            .operation("SetCount", &Piece::SetCount)
            .operation("SetSpeed", &Piece::SetSpeed)
            .operation("SetFlag", &Piece::SetFlag)
            .operation("SetLabel", &Piece::SetLabel);
        const auto root = std::filesystem::temp_directory_path() / "tenacts-scene-fuzz";
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "templates");
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete on disk before the library is pointed at the folder.
        std::ofstream(root / "scenes" / "scenes.json") << R"({"scenes": ["a"]})";
        std::ofstream(root / "scenes" / "a.json") << R"({"objects": []})";
        // The template links to its own child by id and names itself as its spawn. A fuzzed scene
        // that uses "t" therefore also covers a link inside a copied tree and a copy that can copy
        // again.
        std::ofstream(root / "templates" / "t.json")
            << R"({"components": [{"type": "Piece", "peer": "c", "spawn": "t"}],
                   "children": [{"id": "c", "components": [{"type": "Piece"}]}]})";
        library = std::make_shared<SceneLibrary>(root, registry);
    }
};

}  // namespace
}  // namespace tenacts

// Refused text ends the run early. Accepted text is built into a fresh engine and stepped, and the
// engine's destruction on return is part of what is tried.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tenacts;
    static Setup setup;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto doc = setup.library->readSceneText(text, "fuzz.json");
    if (!setup.library->problemsOf(*doc).empty()) return 0;
    Engine engine;
    // Set before anything is built, because a Piece may copy a template as soon as it starts. The
    // pointer stays good since the static setup outlives the engine.
    engine.setCopier(&setup.registry.copier());
    if (SceneManager::Build build = setup.library->buildFor(doc)) {
        {
            // The inner scope closes the batch before the first step, so objects are created only
            // once all their links are set.
            ObjectBatch batch;
            build();
        }
        engine.step(1.0f / 60.0f);
        // The second step also covers objects that were copied during the first.
        engine.step(1.0f / 60.0f);
    }
    return 0;
}
