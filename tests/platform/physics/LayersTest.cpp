// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Log.h"
#include "platform/physics/Layers.h"

namespace tenacts::testing {
namespace {

namespace fs = std::filesystem;

// Checks the table that maps layer names to indices and says which pairs of layers collide, both
// as bundled and as loaded from a file. The table is reached through static functions and shared
// by the whole process, so a test that loads its own file changes it for the tests after it; the
// teardown therefore restores the defaults. Files are written into a temporary directory on
// demand, and the log is captured because a refused file is reported there.
class PhysicsLayers : public ::testing::Test {
protected:
    void TearDown() override {
        Layers::restoreDefaults();
        fs::remove_all(dir_);
    }
    fs::path write(const std::string& name, const std::string& text) {
        fs::create_directories(dir_);
        const fs::path file = dir_ / name;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is handed to a loader.
        std::ofstream(file) << text;
        return file;
    }

    LogCapture log;

private:
    // The process id keeps test processes running at the same time out of each other's directory.
    fs::path dir_ = fs::temp_directory_path() / ("tenacts-layers-" + std::to_string(::getpid()));
};

TEST_F(PhysicsLayers, NamesTheBundledLayersInOrder) {
    const char* names[] = {"Default", "Player",  "Ground",     "OneWayPlatform", "MovingPlatform",
                           "Hazard",  "Trigger", "Projectile", "Water",          "UI"};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Layers::nameToLayer(names[i]), i);
        EXPECT_EQ(Layers::layerToName(i), names[i]);
    }
    EXPECT_EQ(Layers::nameToLayer("ground"), -1) << "names are case-sensitive";
    EXPECT_EQ(Layers::nameToLayer(""), -1);
    // Index 10 is a valid layer without a name, while 40 lies beyond the 32 layers. Both give an
    // empty name.
    EXPECT_EQ(Layers::layerToName(10), "");
    EXPECT_EQ(Layers::layerToName(40), "");
}

TEST_F(PhysicsLayers, KeepsUiAndProjectilePairsApart) {
    const int ui = Layers::nameToLayer("UI");
    const int projectile = Layers::nameToLayer("Projectile");
    // Runs over all 32 indices, including unnamed layers and UI itself, and in both orders, since
    // the matrix has to be symmetric.
    for (int other = 0; other < 32; ++other) {
        EXPECT_FALSE(Layers::collides(ui, other)) << other;
        EXPECT_FALSE(Layers::collides(other, ui)) << other;
    }
    EXPECT_FALSE(Layers::collides(projectile, projectile));
    EXPECT_TRUE(Layers::collides(projectile, Layers::nameToLayer("Player")));
    EXPECT_TRUE(Layers::collides(0, 0));
    // -1 is what an unknown name yields, and it collides with nothing, so a failed lookup does not
    // act as some other layer.
    EXPECT_FALSE(Layers::collides(-1, 0));
    EXPECT_EQ(Layers::collisionMaskOf(ui), LayerMask::none());
    EXPECT_TRUE(Layers::collisionMaskOf(2).contains(1));
}

TEST_F(PhysicsLayers, MasksAreMadeFromNamesAndSkipUnknownOnes) {
    const LayerMask mask = LayerMask::of({"Ground", "Lava", "Water"});
    // Ground is layer 2 and Water layer 8, so the mask is 4 + 256 = 260. The unknown name adds no
    // bit.
    EXPECT_EQ(mask.bits, (1u << 2) | (1u << 8));
    EXPECT_TRUE(log.contains("LayerMask: unknown layer \"Lava\" skipped"));
    EXPECT_EQ(LayerMask::of(std::vector<std::string>{"Player"}).bits, 1u << 1);
    EXPECT_TRUE(LayerMask::all().contains(31));
    EXPECT_FALSE(LayerMask::all().contains(32));
    EXPECT_FALSE(LayerMask::none().contains(0));
}

TEST_F(PhysicsLayers, LoadsAFileWithItsOwnNamesAndMatrix) {
    const fs::path file = write("layers.json", R"({"layers": ["Default", "", "Lava", "Ghost"],
        "doNotCollide": [["Ghost", "*"], ["Lava", "Lava"]]})");
    ASSERT_TRUE(Layers::load(file));
    EXPECT_EQ(Layers::nameToLayer("Lava"), 2);
    // An empty string in the file leaves its index unnamed but still takes the place, which is why
    // Lava is 2 and Ghost 3.
    EXPECT_EQ(Layers::layerToName(1), "");
    // A loaded file replaces the table instead of adding to it, so the bundled names are gone.
    EXPECT_EQ(Layers::nameToLayer("Player"), -1);
    // The star pairs Ghost with all layers, the unnamed ones and those past the end of the list
    // included, while Lava is kept apart just from itself.
    EXPECT_FALSE(Layers::collides(3, 0));
    EXPECT_FALSE(Layers::collides(2, 2));
    EXPECT_TRUE(Layers::collides(2, 0));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PhysicsLayers, RefusesBrokenFilesNamingTheFileAndTheProblem) {
    struct Broken {
        const char* text;
        const char* problem;
    };
    const Broken cases[] = {
        {R"({"layers": ["Default", )", "not valid JSON"},
        {R"(["Default"])", "the top level must be an object"},
        {R"({"names": ["Default"]})", "unknown key \"names\""},
        {R"({"doNotCollide": []})", "\"layers\" must be a list of layer names"},
        {R"({"layers": ["Default", 3]})", "layers[1] is not a string"},
        {R"({"layers": ["Default", "Ground", "Ground"]})", "layers[2] repeats the name \"Ground\""},
        {R"({"layers": ["Default"], "doNotCollide": [["Default"]]})",
         "doNotCollide[0] must be a pair of layer names"},
        {R"({"layers": ["Default"], "doNotCollide": [["Default", "Lava"]]})",
         "doNotCollide[0] names the unknown layer \"Lava\""},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.text);
        log.clear();
        const fs::path file = write("broken.json", c.text);
        EXPECT_FALSE(Layers::load(file));
        ASSERT_EQ(log.lines().size(), 1u);
        // A search from position 0 that returns 0 means the line starts with this text. Details
        // after it, such as a parser's own message, are allowed.
        EXPECT_EQ(log.lines()[0].rfind(file.string() + ": " + c.problem, 0), 0u) << log.lines()[0];
        EXPECT_EQ(Layers::nameToLayer("UI"), 9) << "the built-in table serves";
    }
    std::string many = R"({"layers": [)";
    // The first entry has no comma: "L0", then ,"L1" and so on up to L32, which makes 33 names,
    // one more than a 32-bit mask can hold.
    for (int i = 0; i < 33; ++i) many += (i ? ",\"L" : "\"L") + std::to_string(i) + "\"";
    log.clear();
    EXPECT_FALSE(Layers::load(write("many.json", many + "]}")));
    EXPECT_NE(log.lines().at(0).find("\"layers\" has 33 entries; at most 32"), std::string::npos);
    log.clear();
    EXPECT_FALSE(Layers::load(fs::temp_directory_path() / "tenacts-no-such-dir" / "missing.json"));
    EXPECT_NE(log.lines().at(0).find("missing.json: cannot be read"), std::string::npos);
}

TEST_F(PhysicsLayers, BuiltInTableMatchesTheBundledFile) {
    Layers::restoreDefaults();  // the bundled file
    std::vector<std::string> names;
    // Row by row, so the pair (a, b) is at a * 32 + b; layers 2 and 1 are at 65. The copy is
    // needed because the load below replaces the shared table.
    std::vector<bool> matrix;
    for (int a = 0; a < 32; ++a) {
        names.push_back(Layers::layerToName(a));
        for (int b = 0; b < 32; ++b) matrix.push_back(Layers::collides(a, b));
    }
    EXPECT_FALSE(Layers::load(write("broken.json", "{")));  // falls back to the built-in table
    for (int a = 0; a < 32; ++a) {
        EXPECT_EQ(Layers::layerToName(a), names[static_cast<std::size_t>(a)]);
        for (int b = 0; b < 32; ++b)
            EXPECT_EQ(Layers::collides(a, b), matrix[static_cast<std::size_t>(a * 32 + b)]);
    }
}

}  // namespace
}  // namespace tenacts::testing
