// SPDX-License-Identifier: MIT
// Loads a bundled scene with a few of its numbers, switches and texts replaced by extreme values, and
// plays it for a second with fuzzed input. Most such scenes still load, so this reaches what the scene
// fuzz target's mostly refused files cannot: the game's components running on odd authored values.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/scenes/ComponentRegistry.h"
#include "platform/scenes/PlatformComponents.h"
#include "platform/scenes/SceneLibrary.h"

namespace tenacts {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Sixty frames of a sixtieth make one second of play. Each frame also takes one byte of input, so
// a full run reads 60 bytes on top of those spent on altering the scene.
constexpr int kFrames = 60;
constexpr float kFrameTime = 1.0f / 60.0f;

/// Reads the fuzzer's bytes one at a time; past the end every read is 0.
class Bytes {
public:
    // Keeps the pointer without copying, so the fuzzer's buffer has to outlive the reader. Here
    // both last for one call.
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint32_t next32() {
        // The top byte is widened first because next() is promoted to a signed int, where a byte
        // of 0x80 or more shifted by 24 would not fit.
        return next() | (next() << 8) | (next() << 16) | (static_cast<std::uint32_t>(next()) << 24);
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Collects pointers into the tree itself, so that writing through one changes the scene. They stay
// valid as long as no object or array gains or loses entries; swapping one plain value for another
// keeps them good. Nulls, keys and empty containers yield nothing.
void collectLeaves(json& value, std::vector<json*>& leaves) {
    if (value.is_object() || value.is_array()) {
        for (auto& child : value) collectLeaves(child, leaves);
    } else if (value.is_number() || value.is_boolean() || value.is_string()) {
        leaves.push_back(&value);
    }
}

// Replaces a value by one of the same kind, so the result usually still passes the loader's type
// checks. A boolean ignores `pick` and is flipped; texts and numbers take `pick` modulo the list
// size, so 10 among the eight texts gives "mission 1".
json extreme(const json& old, std::uint8_t pick) {
    if (old.is_boolean()) return !old.get<bool>();
    if (old.is_string()) {
        static const std::vector<std::string> texts = {
            "", "map", "mission 1", "no such thing", std::string(300, 'x'), "Player", "Ground", "Default"};
        return texts[pick % texts.size()];
    }
    static const std::vector<double> numbers = {0.0,
                                                -0.0,
                                                1.0,
                                                -1.0,
                                                1e-30,
                                                -1e-30,
                                                1e9,
                                                -1e9,
                                                1e30,
                                                -1e30,
                                                std::numeric_limits<double>::max(),
                                                -std::numeric_limits<double>::max(),
                                                2147483647.0,
                                                -2147483648.0,
                                                0.5,
                                                1e6};
    const double v = numbers[pick % numbers.size()];
    // Integers stay integers where the number fits, so 0.5 becomes 0. The limit keeps 1e30 and the
    // largest doubles out of the cast, which is undefined beyond the range of long long; those
    // stay floating point even in an integer's place.
    if (old.is_number_integer() && std::abs(v) < 9e15) return static_cast<long long>(v);
    return v;
}

// Built once per process, as reading the bundled scenes for every input would be slow. `names` and
// `scenes` are filled together and share one index.
struct Setup {
    std::shared_ptr<SceneLibrary> library;
    std::vector<std::string> names;
    std::vector<json> scenes;

    Setup() {
        registerPlatformComponents();
        registerGameComponents(ComponentRegistry::shared());
        AudioClipLibrary::shared();
        const fs::path assets = TENACTS_ASSETS_DIR;
        library = std::make_shared<SceneLibrary>(assets);
        std::vector<SceneProblem> problems;
        for (const std::string& name : library->readBuildList(problems)) {
            std::ifstream in(library->scenePath(name));
            std::stringstream text;
            text << in.rdbuf();
            names.push_back(name);
            // Parsing throws on malformed JSON, so a broken bundled scene stops the run on its
            // first input.
            scenes.push_back(json::parse(text.str()));
        }
    }
};

}  // namespace
}  // namespace tenacts

// The input is spent in a fixed order: one byte for the scene, one for the number of changes, five
// for each change (four pick the leaf, one the value), then one per frame. Three changes and a
// full run take 2 + 15 + 60 = 77 bytes; a shorter input reads as zeros from its end on.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tenacts;
    static Setup setup;
    static LogCapture quiet;  // the log is not what this looks at; keep it from growing
    quiet.clear();
    if (setup.scenes.empty()) return 0;
    Bytes bytes(data, size);
    const std::size_t which = bytes.next() % setup.scenes.size();
    // A copy, so the changes of one input never reach the next.
    json scene = setup.scenes[which];
    std::vector<json*> leaves;
    collectLeaves(scene, leaves);
    const int changes = 1 + bytes.next() % 4;
    // The same leaf may come up twice. The second change then starts from the first one's result,
    // so a boolean can flip back.
    for (int i = 0; i < changes && !leaves.empty(); ++i) {
        json* leaf = leaves[bytes.next32() % leaves.size()];
        *leaf = extreme(*leaf, bytes.next());
    }

    const auto doc = setup.library->readSceneText(scene.dump(), setup.names[which] + ".json");
    if (!setup.library->problemsOf(*doc).empty()) return 0;
    Engine engine;
    installSceneFiles(engine, setup.library);
    SceneManager::Build build = setup.library->buildFor(doc);
    if (!build) return 0;
    engine.scenes().addBuiltScene("fuzzed", build);
    // The held actions are static and outlive the engine. Clearing them before loading and again
    // at the end keeps one input from steering the next.
    Input::reset();
    if (!engine.scenes().loadNow("fuzzed")) return 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        Input::beginFrame();
        // One byte per frame holds the actions: the fuzzer steers as well as it authors.
        const std::uint8_t held = bytes.next();
        // Bit a of the byte holds action a: 5 holds the actions at indexes 0 and 2 and releases
        // the others. This is set after beginFrame and before step, so the components see it in
        // the same frame.
        for (std::size_t a = 0; a < kAllActions.size(); ++a) Input::setHeld(kAllActions[a], (held >> a) & 1);
        engine.step(kFrameTime);
    }
    Input::reset();
    return 0;
}
