// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/SceneFilesFixture.h"

namespace tenacts::testing {
namespace {

// Feeds faulty scene and template files to the loader and compares the problem lines it reports,
// each of which leads from the file to the object, component and field at fault. SetUp writes what
// the cases lean on: a scene list, a valid "map" scene and a template with one bad field. The
// string helpers wrap a fragment into a whole scene, and problemsOf turns that scene into report
// lines. The table test looks at the first line of each report. The tests after it cover full
// reports, what a refused load leaves behind, faults in templates and names that lead out of the
// asset folders.
class SceneBadInput : public SceneFilesFixture {
protected:
    void SetUp() override {
        SceneFilesFixture::SetUp();
        write("scenes/scenes.json", R"({"scenes": ["map"]})");
        scene("map", R"({"objects": []})");
        // The JSON parses and the component type is known; just the kind of "count" is wrong. A
        // scene that links to this template therefore meets a field problem inside the template,
        // not a syntax error or a missing file.
        templateFile("broken", R"({"components": [{"type": "Probe", "count": "many"}]})");
    }
};

struct BadCase {
    std::string what;
    // The text of the scene itself, not a path. The expected lines name it "s.json".
    std::string scene;
    /// The first problem line; a trailing "..." matches any rest.
    std::string expected;
};

/// Two objects to link to: "b" (a Probe) and "shapes" (two components of the same base type).
std::string withTargets(const std::string& objects) {
    // A comma follows the caller's text, so it must hold at least one object and must not end in a
    // comma itself. It may hold several: the "ambiguous binding" case passes both "a" and "m".
    return R"({"objects": [)" + objects + R"(,
        {"id": "b", "components": [{"type": "Probe"}]},
        {"id": "shapes", "components": [{"type": "BoxCollider2D"}, {"type": "TestCircle"}]}]})";
}

// The fields land after "type" and its comma, so an empty string would give broken JSON. For
// example, "flag": 1 becomes {"id": "a", "components": [{"type": "Probe", "flag": 1}]}, which is
// why the expected lines begin with "s.json: a: Probe.".
std::string probe(const std::string& fields) {
    return withTargets(R"({"id": "a", "components": [{"type": "Probe", )" + fields + "}]}");
}

// The std::string constructor can repeat a single character but not a longer piece of text, which
// the last nesting case needs. A count of zero gives an empty string.
std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

bool matches(const std::string& line, const std::string& expected) {
    // The size test keeps a bare "..." from turning into an empty prefix, which would match any
    // line; it is compared literally instead. Otherwise the last three characters are cut off and
    // the rest must open the line, so "invalid JSON: ..." accepts whatever parser message follows
    // "invalid JSON: ".
    if (expected.size() > 3 && expected.ends_with("..."))
        return line.starts_with(expected.substr(0, expected.size() - 3));
    return line == expected;
}

// The cases share no state beyond the files from SetUp, so their order does not matter. An
// expected line pins the wording as well as the place: list positions count from 0 (waypoints[1]
// is the second entry), while text lines and columns count from 1. An object without an id is
// named by its position, as in objects[0].
TEST_F(SceneBadInput, EachProblemNamesFileObjectComponentAndField) {
    const std::vector<BadCase> cases = {
        {"invalid JSON", "{\"objects\": [\n  {\"id\": \"a\",, }\n]}",
         "s.json: line 2, column 14: invalid JSON: ..."},
        {"not an object", "[1, 2]",
         "s.json: a scene file is an object with \"objects\" (and \"tiles\"), found a list"},
        {"unknown top member", R"({"objcts": []})",
         "s.json: unknown member \"objcts\" (a scene has \"objects\" and \"tiles\")"},
        {"unknown component type", withTargets(R"({"id": "a", "components": [{"type": "Nope"}]})"),
         "s.json: a: Nope: unknown component type"},
        {"unknown field", probe(R"("speeed": 1)"),
         "s.json: a: Probe.speeed: unknown field (fields: flag, count, ..."},
        {"float given a string", probe(R"("speed": "fast")"),
         "s.json: a: Probe.speed: expected a number, found a string \"fast\""},
        {"int given a fraction", probe(R"("count": 2.5)"),
         "s.json: a: Probe.count: expected a whole number, found a number 2.5"},
        {"bool given a number", probe(R"("flag": 1)"),
         "s.json: a: Probe.flag: expected true or false, found an integer 1"},
        {"vector too short", probe(R"("offset": [1])"),
         "s.json: a: Probe.offset: expected [x, y], found a list [1]"},
        {"bad colour", probe(R"("tint": "#12")"), "s.json: a: Probe.tint: expected a colour (\"#rrggbb\"..."},
        {"nested record field", probe(R"("sounds": [{"name": "x"}, {"volume": "loud"}])"),
         "s.json: a: Probe.sounds[1].volume: expected a number, found a string \"loud\""},
        {"unknown record field", probe(R"("main": {"nme": "x"})"),
         "s.json: a: Probe.main.nme: unknown field of SoundRow"},
        {"unknown enum value", probe(R"("mood": "Happy")"),
         "s.json: a: Probe.mood: unknown value \"Happy\" (one of \"Calm\", \"Angry\")"},
        {"unknown asset", probe(R"("clip": "thud")"), "s.json: a: Probe.clip: unknown clip \"thud\""},
        {"unknown scene field", probe(R"("scenes": ["map", "nowhere"])"),
         "s.json: a: Probe.scenes[1]: unknown scene \"nowhere\""},
        {"dangling object link", probe(R"("target": "ghost")"),
         "s.json: a: Probe.target: no object with id \"ghost\""},
        {"dangling link in a list", probe(R"("waypoints": ["b", "ghost"])"),
         "s.json: a: Probe.waypoints[1]: no object with id \"ghost\""},
        {"component link to a missing type", probe(R"("peer": "shapes")"),
         "s.json: a: Probe.peer: object \"shapes\" has no component of type Probe"},
        {"ambiguous component link", probe(R"("shape": "shapes")"),
         "s.json: a: Probe.shape: ambiguous: object \"shapes\" has 2 components that fit (BoxCollider2D, "
         "TestCircle); "
         "name one with \"component\" (and \"index\")"},
        {"named component of the wrong type", probe(R"("peer": {"id": "shapes", "component": "TestCircle"})"),
         "s.json: a: Probe.peer: TestCircle is not a Probe"},
        {"duplicate id", R"({"objects": [{"id": "a"}, {"id": "a"}]})",
         "s.json: a: id: duplicate id (also a at objects[0])"},
        {"unknown template", probe(R"("spawn": "nope")"),
         "s.json: a: Probe.spawn: unknown template \"nope\" (no object with that id, no file "
         "templates/nope.json)"},
        {"template with problems", probe(R"("spawn": "broken")"),
         "s.json: a: Probe.spawn: template \"broken\" has problems (..."},
        {"binding to a missing operation", probe(R"("onHit": [{"target": "b", "operation": "Fly"}])"),
         "s.json: a: Probe.onHit[0]: no operation \"Fly\" on object \"b\" (operations: Probe.Ping, ..."},
        {"binding with the wrong argument kind",
         probe(R"("onHit": [{"target": "b", "operation": "SetCount", "argument": "x"}])"),
         "s.json: a: Probe.onHit[0]: operation \"SetCount\" takes int; the argument is a string"},
        {"binding without its argument", probe(R"("onHit": [{"target": "b", "operation": "SetFlag"}])"),
         "s.json: a: Probe.onHit[0]: operation \"SetFlag\" takes bool; no argument is given"},
        {"binding to an unknown scene",
         probe(R"("onHit": [{"target": "b", "operation": "Go", "argument": "nowhere"}])"),
         "s.json: a: Probe.onHit[0]: unknown scene \"nowhere\" in a call to \"Go\""},
        {"binding to a missing target", probe(R"("onHit": [{"target": "ghost", "operation": "Ping"}])"),
         "s.json: a: Probe.onHit[0]: no object with id \"ghost\""},
        {"ambiguous binding", withTargets(R"({"id": "a", "components": [{"type": "Probe",
                                                    "onHit": [{"target": "m", "operation": "Ping"}]}]},
                        {"id": "m", "components": [{"type": "Probe"}, {"type": "Marker"}]})"),
         "s.json: a: Probe.onHit[0]: ambiguous: object \"m\" has 2 components that fit (Probe, Marker); ..."},
        {"unknown layer in a mask", probe(R"("mask": ["Ground", "Lava"])"),
         "s.json: a: Probe.mask[1]: unknown layer \"Lava\""},
        {"mask not a list", probe(R"("mask": "Ground")"),
         "s.json: a: Probe.mask: expected a list of layer names, found a string \"Ground\""},
        {"unknown layer", R"({"objects": [{"id": "a", "layer": "Lava"}]})",
         "s.json: a: layer: unknown layer \"Lava\""},
        {"unknown object member", R"({"objects": [{"id": "a", "compnents": []}]})",
         "s.json: a: compnents: unknown member of an object (..."},
        {"bad transform", R"({"objects": [{"id": "a", "transform": {"position": "here"}}]})",
         "s.json: a: transform.position: expected [x, y] or [x, y, z], found a string \"here\""},
        {"parents in a circle", R"({"objects": [{"id": "a", "parent": "b"}, {"id": "b", "parent": "a"}]})",
         "s.json: a: parent: the parents go round in a circle"},
        {"object without id",
         R"({"objects": [{"name": "x", "components": [{"type": "Probe", "count": true}]}]})",
         "s.json: objects[0]: Probe.count: expected a whole number, found a bool true"},
        {"tile not in the legend", R"({"tiles": {"rows": ["#x"], "legend": {"#": {"solid": true}}}})",
         "s.json: tiles: rows[0]: column 2: \"x\" is not in the legend (\".\" and \" \" are empty)"},
        {"too deep", std::string(300, '[') + std::string(300, ']'),
         "s.json: values nested deeper than 200 levels"},
        {"one level too deep", std::string(200, '[') + "1" + std::string(200, ']'),
         "s.json: values nested deeper than 200 levels"},
        {"as deep as allowed", std::string(199, '[') + "1" + std::string(199, ']'),
         "s.json: a scene file is an object with ..."},
        {"too deep, with closing brackets in strings",
         repeated(R"(["]\"}", )", 250) + "1" + std::string(250, ']'),
         "s.json: values nested deeper than 200 levels"},
    };
    for (const BadCase& c : cases) {
        const std::vector<std::string> lines = problemsOf(c.scene);
        // front() on an empty vector is undefined, so this has to be an ASSERT. It also ends the
        // whole test: once a case reports nothing, the cases after it do not run. A mismatch in
        // the next check lets the loop go on.
        ASSERT_FALSE(lines.empty()) << c.what;
        // Further lines are ignored here, since one fault may yield several. The "broken"
        // template, for instance, adds a second line of its own.
        EXPECT_TRUE(matches(lines.front(), c.expected))
            << c.what << "\n  got:      " << lines.front() << "\n  expected: " << c.expected;
    }
}

// Two fields of the wrong kind and one dangling link must give three lines. This fails if checking
// stops at the first bad field, or if links are looked up only once the plain fields are in order.
TEST_F(SceneBadInput, ReportsEveryProblemOfAFileAtOnce) {
    const auto lines = problemsOf(probe(R"("speed": "x", "count": "y", "target": "ghost")"));
    EXPECT_EQ(lines.size(), 3u);
}

// The scene's own complaint about "spawn" comes first and the template's problem second. Only the
// end of that second line is compared, so the folder in front of broken.json does not matter. The
// template's top object has no id and is shown as "root".
TEST_F(SceneBadInput, ATemplateWithProblemsIsListedWithTheSceneThatUsesIt) {
    const auto lines = problemsOf(probe(R"("spawn": "broken")"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[1].ends_with(
        "broken.json: root: Probe.count: expected a whole number, found a string \"many\""))
        << lines[1];
}

TEST_F(SceneBadInput, ARefusedSceneLeavesTheRunningOneAsItWas) {
    scene("good", R"({"objects": [{"id": "keeper", "components": [{"type": "Probe"}]}]})");
    scene("bad", probe(R"("spawn": "broken", "target": "ghost")"));
    ASSERT_TRUE(load("good"));
    // Counted before the refused load, so that an object left over from a half-built "bad" scene
    // would show up as a difference.
    const std::size_t objects = engine.objects().size();
    EXPECT_FALSE(load("bad"));
    EXPECT_EQ(engine.scenes().active().name, "good");
    EXPECT_EQ(engine.objects().size(), objects);
    // "keeper" has no "name" in the file, so it is found under its id.
    EXPECT_NE(any("keeper"), nullptr);
    EXPECT_TRUE(log.contains("scene \"bad\" cannot be loaded; staying in \"good\""));
    EXPECT_TRUE(log.contains(path("scenes/bad.json").generic_string() +
                             ": a: Probe.target: no object with id \"ghost\""));

    // A deferred load that is refused changes nothing either.
    SceneManager::loadScene("missing");
    // loadScene only records the request; it is carried out in a frame, so one has to run before
    // the checks below mean anything.
    frames(1);
    EXPECT_EQ(engine.scenes().active().name, "good");
    EXPECT_TRUE(log.contains(path("scenes/missing.json").generic_string() + ": no such file"));
}

// A template file with faults still comes back as an object that carries its list of problems.
// Null is the answer for a name that is refused, as the next test shows.
TEST_F(SceneBadInput, TemplateFilesAreCheckedLikeScenes) {
    templateFile("loop", R"({"template": "loop"})");
    // Two faults in one file: the child reuses the id "x" of the root, and the root names a
    // parent. The checks below expect them in that order.
    templateFile("self", R"({"id": "x", "children": [{"id": "x"}], "parent": "y"})");
    const auto loop = library->templateFile("loop");
    ASSERT_NE(loop, nullptr);
    ASSERT_FALSE(loop->problems.empty());
    EXPECT_TRUE(
        loop->problems[0].text().ends_with("loop.json: root: template: template \"loop\" leads back to this "
                                           "file, so a copy of it cannot be made here"))
        << loop->problems[0].text();
    const auto self = library->templateFile("self");
    ASSERT_EQ(self->problems.size(), 2u);
    // place and message are the separate parts of a problem; text(), used above, gives the whole
    // line with the file in front.
    EXPECT_EQ(self->problems[0].place, "id");
    EXPECT_EQ(self->problems[1].message, "a template nests its objects in \"children\"");
}

// Followed literally, both names would reach files that SetUp has written, scenes/map.json and
// templates/broken.json. The template lookup therefore cannot be null merely because no such file
// exists.
TEST_F(SceneBadInput, NamesOutsideTheAssetFoldersAreRefused) {
    EXPECT_EQ(library->templateFile("../scenes/map"), nullptr);
    EXPECT_FALSE(load("../templates/broken"));
}

}  // namespace
}  // namespace tenacts::testing
