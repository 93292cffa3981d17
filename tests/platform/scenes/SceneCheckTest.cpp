// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "platform/scenes/SceneCheck.h"
#include "support/SceneFilesFixture.h"

namespace tenacts::testing {
namespace {

// Runs the scene checker over single files and whole asset folders, and compares its return value
// and printed report. The report has one line for each problem and ends with a summary; the return
// value is 0 for no problems and 1 otherwise, however many there are. What counts as a problem
// depends on the registered component types, so tests that check components register them before
// they call the checker. linesOf then splits the report so that single lines and their order can
// be compared.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops the line break and yields no extra empty entry after the last one, so the
    // summary is the last element.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(SceneCheck, PassesEveryBundledSceneAndTemplate) {
    // As `tenacts --check` does: every type the game registers.
    GameSetup::registerComponents();
    std::ostringstream out;
    // An empty list of files stands for everything that is bundled, not for nothing to check.
    EXPECT_EQ(checkSceneFiles({}, out), 0) << out.str();
    const auto lines = linesOf(out.str());
    // back() needs at least one line; a silent checker fails here instead.
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.back().ends_with("no problems")) << out.str();
}

TEST(SceneCheck, ReportsEachBadFileWithItsPlace) {
    // The shared registry is what the command line checks with; give it the test components.
    registerSceneTestComponents(ComponentRegistry::shared(), false);
    const std::string dir = std::string(TENACTS_TEST_DATA) + "/scenes/bad/";
    struct Case {
        const char* file;
        const char* problem;
    };
    // Each text is the start of a line, without the path in front. That lets long messages be cut
    // short, as in the unknown field case, which stops inside the list of valid fields.
    const std::vector<Case> cases = {
        {"invalid-json.json",
         "line 3, column 21: invalid JSON: syntax error while parsing object - unexpected string literal; "
         "expected '}'"},
        {"unknown-type.json", "lamp: Lantern: unknown component type"},
        {"unknown-field.json", "hero: Probe.sped: unknown field (fields: flag, count, speed, "},
        {"wrong-kind.json", "hero: Probe.count: expected a whole number, found a string \"three\""},
        {"dangling-reference.json", "hero: Probe.target: no object with id \"villain\""},
        {"ambiguous-reference.json",
         "hero: Probe.onHit[0]: ambiguous: object \"pair\" has 2 components that fit (Probe, Marker)"},
        {"duplicate-id.json", "coin: id: duplicate id (also coin at objects[0])"},
        {"unknown-template.json", "gun: Probe.spawn: unknown template \"no such bullet\""},
        {"missing-operation.json", "button: Probe.onHit[0]: no operation \"Explode\" on object \"button\""},
        {"required-field.json",
         "pad: Bouncer.JumpForce: not set: this field has no default and must be authored"},
        {"wrong-argument.json",
         "button: Probe.onHit[0]: operation \"SetFlag\" takes bool; the argument is a string"},
    };
    for (const Case& c : cases) {
        // A new stream for each file keeps the report of one case out of the next.
        std::ostringstream out;
        EXPECT_EQ(checkSceneFiles({dir + c.file}, out), 1) << c.file;
        const auto lines = linesOf(out.str());
        // One problem and the summary make two lines, so each data file must hold exactly one
        // fault. A second mistake in such a file would fail here.
        ASSERT_EQ(lines.size(), 2u) << out.str();
        // The path is expected back just as it was passed in.
        EXPECT_TRUE(lines[0].starts_with(dir + c.file + ": " + c.problem)) << lines[0];
        EXPECT_EQ(lines[1], "checked 1 file: 1 problem");
    }
}

// These tests build their own asset folder under the fixture's root, so they can also check the
// scene list and files that no scene refers to.
class SceneCheckFolder : public SceneFilesFixture {};

// Follows JumpForce through each way of placing a template. "set" writes 12 itself, "preset" gets
// 20 from its template, and "inherited" gets the same 20 through two templates. "unset" and
// "plain" have no value from anywhere and are reported.
TEST_F(SceneCheckFolder, ARequiredFieldMaySitInTheTemplateOrWhereItIsPlaced) {
    registerSceneTestComponents(ComponentRegistry::shared(), false);
    write("scenes/scenes.json", R"({"scenes": ["one"]})");
    // A copy may set it itself or take it from its template (or that template's template); a tile copies
    // a template as it is, and a template's children cannot be changed where it is placed.
    scene("one", R"({"objects": [
        {"id": "set", "template": "pad", "components": [{"type": "Bouncer", "JumpForce": 12}]},
        {"id": "preset", "template": "strong pad"},
        {"id": "inherited", "template": "stronger pad"},
        {"id": "unset", "template": "pad", "components": [{"type": "Bouncer", "JumpDelay": 0.5}]},
        {"id": "plain", "components": [{"type": "Bouncer"}]}
    ], "tiles": {"rows": ["ps"], "legend": {"p": "pad", "s": "strong pad"}}})");
    templateFile("pad", R"({"components": [{"type": "Bouncer"}]})");
    templateFile("strong pad", R"({"components": [{"type": "Bouncer", "JumpForce": 20}]})");
    templateFile("stronger pad",
                 R"({"template": "strong pad", "components": [{"type": "Bouncer", "JumpDelay": 1}]})");
    templateFile("pad pair", R"({"children": [{"id": "left", "components": [{"type": "Bouncer"}]}]})");
    std::ostringstream out;
    // Four problems still return 1. The "pad" file is not reported although its root lacks
    // JumpForce, since the placing object may supply it; the tile "p" cannot, so its legend entry
    // is. "left" is a child inside "pad pair" and is reported in the template file itself. The six
    // files are the scene list, one scene and four templates.
    EXPECT_EQ(checkAssetFolder(root, out), 1);
    const std::string base = root.generic_string();
    const std::string unset = ": not set: this field has no default and must be authored";
    EXPECT_EQ(
        linesOf(out.str()),
        (std::vector<std::string>{
            base + "/scenes/one.json: tiles: legend.p: template \"pad\" leaves Bouncer.JumpForce unset (it "
                   "has no default; a tile copies the template as it is)",
            base + "/scenes/one.json: unset: Bouncer.JumpForce" + unset,
            base + "/scenes/one.json: plain: Bouncer.JumpForce" + unset,
            base + "/templates/pad pair.json: left: Bouncer.JumpForce" + unset,
            "checked 6 files: 4 problems"}));
}

// Covers both ways in which list and folder can disagree: "two" is listed but has no file, and
// "stray" has a file but is not listed, yet is still checked. The five files are the list, two
// scenes and two templates; the missing one is not counted. Problems come out in the order list,
// scenes, templates.
TEST_F(SceneCheckFolder, ChecksTheListEverySceneAndEveryTemplate) {
    registerSceneTestComponents(ComponentRegistry::shared(), false);
    write("scenes/scenes.json", R"({"scenes": ["one", "two"]})");
    scene("one", R"({"objects": [{"id": "a", "components": [{"type": "Probe", "spawn": "good"}]}]})");
    scene("stray", R"({"objects": [{"id": "b", "components": [{"type": "Probe", "count": 1.5}]}]})");
    templateFile("good", R"({"components": [{"type": "Probe"}]})");
    templateFile("bad", R"({"components": [{"type": "Nope"}]})");
    std::ostringstream out;
    EXPECT_EQ(checkAssetFolder(root, out), 1);
    const std::string base = root.generic_string();
    EXPECT_EQ(
        linesOf(out.str()),
        (std::vector<std::string>{
            base + "/scenes/scenes.json: scenes[1]: scene \"two\" has no file " + base + "/scenes/two.json",
            base + "/scenes/stray.json: b: Probe.count: expected a whole number, found a number 1.5",
            base + "/templates/bad.json: root: Nope: unknown component type",
            "checked 5 files: 3 problems"}));
}

TEST_F(SceneCheckFolder, ReportsTheFallHeightLeftOutButNotOnACopyOfATemplateThatSetsIt) {
    // Unset, the fall check's MaxYFall of 0 would make every jump a deadly fall.
    GameSetup::registerComponents();
    write("scenes/scenes.json", R"({"scenes": ["level"]})");
    templateFile("hero", R"({"components": [{"type": "HightJump_PressedAssist", "MaxYFall": 8.00}]})");
    templateFile("careless", R"({"components": [{"type": "HightJump_PressedAssist"}]})");
    // "copy" takes 8 from its template and "tuned" replaces it with 5, so both have a value.
    // "fresh" writes another field of the same component, which does not make up for the missing
    // MaxYFall.
    scene("level", R"({"objects": [
        {"id": "copy", "template": "hero"},
        {"id": "tuned", "template": "hero", "components": [{"type": "HightJump_PressedAssist", "MaxYFall": 5}]},
        {"id": "fresh", "components": [{"type": "HightJump_PressedAssist", "mask": []}]}]})");
    std::ostringstream out;
    EXPECT_EQ(checkAssetFolder(root, out), 1);
    const std::string base = root.generic_string();
    // A template's root may leave it to the scenes that place the template.
    const std::string problem =
        "HightJump_PressedAssist.MaxYFall: not set: this field has no default and must be authored";
    EXPECT_EQ(linesOf(out.str()), (std::vector<std::string>{base + "/scenes/level.json: fresh: " + problem,
                                                            "checked 4 files: 1 problem"}));
}

// A named file that does not exist counts as a problem and returns 1, so a mistyped path cannot
// pass as a good scene.
TEST_F(SceneCheckFolder, NamesAFileThatIsNotThere) {
    std::ostringstream out;
    EXPECT_EQ(checkSceneFiles({path("scenes/none.json").generic_string()}, out), 1);
    EXPECT_EQ(linesOf(out.str()).front(), path("scenes/none.json").generic_string() + ": no such file");
}

}  // namespace
}  // namespace tenacts::testing
