// SPDX-License-Identifier: MIT
// Every JSON file the game reads, given what a hand edit or a broken disk leaves: a number too large
// for a double and bytes that are not UTF-8. Each reader names the file and goes on; none throws.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/AudioManifestError.h"
#include "platform/audio/ClipManifest.h"
#include "platform/engine/Log.h"
#include "platform/engine/SafeText.h"
#include "platform/physics/Layers.h"
#include "platform/scenes/PlatformComponents.h"
#include "platform/scenes/SceneLibrary.h"
#include "platform/services/PreferencesStore.h"

namespace tenacts {
namespace {

namespace fs = std::filesystem;

// The two take different ways out of the JSON library: the number is well formed but raises an
// out-of-range error, the bytes raise a parse error. A reader that catches only parse errors would
// let the first escape.
const std::vector<std::pair<const char*, std::string>> kBadContents = {
    {"a number too large", "{\"clips\": [{\"name\": \"x\", \"seconds\": 1e400}], \"a\": 1e400}"},
    {"bytes that are not UTF-8", "{\"clips\": [{\"name\": \"\xFF\xFE\x1B[2J\"}]}"},
};

// The folder name holds only the process id, which is enough because tests within one process run
// one after another.
class JsonReaders : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tenacts-json-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The layer table is shared by the whole process, so a test that loads a file must not
        // leave its effect to later tests.
        Layers::restoreDefaults();
        fs::remove_all(dir_);
    }
    fs::path write(const std::string& name, const std::string& text) {
        // Binary mode writes the raw bytes unchanged on every platform.
        std::ofstream(dir_ / name, std::ios::binary) << text;
        return dir_ / name;
    }
    fs::path dir_;
};

TEST_F(JsonReaders, TheLayersFileFallsBackToTheBuiltInTableNamingTheFile) {
    for (const auto& [what, text] : kBadContents) {
        SCOPED_TRACE(what);
        // A fresh capture for each input, so the lines checked below come from this load alone.
        LogCapture log;
        const fs::path file = write("layers.json", text);
        EXPECT_FALSE(Layers::load(file));
        ASSERT_FALSE(log.lines().empty());
        // rfind from position 0 can match only at the start, so this asks whether the line begins
        // with the file's path.
        EXPECT_EQ(log.lines().back().rfind(file.string(), 0), 0u) << log.lines().back();
        EXPECT_EQ(Layers::nameToLayer("Ground"), 2) << "the built-in table serves";
    }
}

TEST_F(JsonReaders, TheClipManifestIsRefusedWithItsFileName) {
    for (const auto& [what, text] : kBadContents) {
        SCOPED_TRACE(what);
        try {
            parseClipManifest(text, "clips.json");
            // Reached only if nothing was thrown. An exception of another type passes the handler
            // below and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const AudioManifestError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("clips.json: ", 0), 0u) << e.what();
        }
    }
}

TEST_F(JsonReaders, APreferencesFileIsMovedAsideAndTheStoreStartsEmpty) {
    for (const auto& [what, text] : kBadContents) {
        SCOPED_TRACE(what);
        const fs::path file = write("preferences.json", text);
        LogCapture log;
        PreferencesStore store;
        // A damaged file still counts as a successful open: the store is usable, just empty.
        EXPECT_TRUE(store.open(file));
        EXPECT_TRUE(store.keys().empty());
        EXPECT_FALSE(fs::exists(file)) << "moved aside";
        ASSERT_FALSE(log.lines().empty());
        EXPECT_NE(log.lines().back().find(file.string()), std::string::npos) << log.lines().back();
        for (const auto& line : log.lines()) EXPECT_TRUE(isSafeText(line)) << line;
        // Clears away the file that was moved aside, so the second input starts in an empty folder
        // as the first did.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
}

TEST_F(JsonReaders, ASceneFileGetsAProblemThatIsSafeToPrint) {
    // The reader is tried with the platform's component types registered, as scene files name
    // components.
    registerPlatformComponents();
    auto library = std::make_shared<SceneLibrary>(dir_);
    // Its own inputs, because the bad values must sit in fields that a scene has, such as a
    // position and an id.
    const std::vector<std::pair<const char*, std::string>> scenes = {
        {"a number too large", R"({"objects": [{"id": "a", "transform": {"position": [1e400, 0]}}]})"},
        {"bytes that are not UTF-8", "{\"objects\": [{\"id\": \"\xFF\x1B[2J\"}]}"},
    };
    for (const auto& [what, text] : scenes) {
        SCOPED_TRACE(what);
        // The text is passed in directly; "broken.json" is only the name to appear in the problem,
        // and no such file exists.
        const auto doc = library->readSceneText(text, "broken.json");
        // Fatal, because front() on an empty list is undefined.
        ASSERT_FALSE(doc->problems.empty());
        const std::string line = doc->problems.front().text();
        EXPECT_EQ(line.rfind("broken.json", 0), 0u) << line;
        EXPECT_TRUE(isSafeText(line)) << line;
    }
}

}  // namespace
}  // namespace tenacts
