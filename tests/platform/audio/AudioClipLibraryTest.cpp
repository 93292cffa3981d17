// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioManifestError.h"
#include "platform/audio/ClipManifest.h"
#include "platform/audio/ClipRecipe.h"

namespace tenacts {
namespace {

// Looks each name up in the shared library, so a clip renamed or dropped in the manifest fails
// here under its own name, through the trace, instead of going silent in a scene.
TEST(AudioClipLibrary, BundledManifestHasEverySoundTheGameNames) {
    const AudioClipLibrary& library = AudioClipLibrary::shared();
    // The named sounds the scenes' sound tables use, and the level pieces' own.
    for (const char* name :
         {"star",       "downgrade",     "Achievement", "Click",        "splash",       "land",
          "pole_swing", "pole_woosh",    "ding",        "cannon_Enter", "cannon_fire",  "kick",
          "Bounce",     "balling_block", "glass",       "jump",         "death",        "coin",
          "explosion",  "fuse",          "key",         "door",         "zipline_slide"}) {
        SCOPED_TRACE(name);
        const AudioClip* clip = library.find(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->length(), 0.02);
        EXPECT_LE(clip->length(), 2.0);
        // The spread between the lowest and highest sample is measured, not the peak, because a
        // clip of one constant value would have a high peak and still make no sound.
        const auto [lo, hi] = std::minmax_element(clip->samples().begin(), clip->samples().end());
        EXPECT_GT(*hi - *lo, 0.1f) << "audible";
    }
    int loops = 0;
    for (const auto& clip : library.clips()) {
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test: a name with "music_" further in is skipped.
        if (clip->name().rfind("music_", 0) != 0) continue;
        ++loops;
        EXPECT_GE(clip->length(), 8.0) << clip->name();
        EXPECT_LE(clip->length(), 16.0) << clip->name();
    }
    EXPECT_GE(loops, 3);
    // The list above holds "Click", so this lookup fails on the capital letter alone.
    EXPECT_EQ(library.find("click"), nullptr)
        << "clip names are exact; the sound table ignores case, not this";
}

TEST(AudioClipLibrary, SynthesisIsTheSameEveryTime) {
    // One layer is noise and the other plays notes with a rest between them. Noise is the
    // demanding part, since its random values must come out the same on each call.
    const auto recipes = parseClipManifest(
        R"({"clips": [{"name": "n", "length": 0.3, "layers": [
            {"wave": "noise", "frequency": [8000, 500], "decay": 0.2},
            {"wave": "square", "tempo": 600, "notes": ["C5", "-", "G5:2"]}]}]})",
        "inline");
    const std::vector<float> first = synthesize(recipes[0]);
    EXPECT_EQ(first.size(), static_cast<std::size_t>(0.3 * AudioClip::sampleRate));
    // Compares every sample exactly, with no tolerance, so synthesis may not depend on state left
    // over from an earlier call.
    EXPECT_EQ(first, synthesize(recipes[0]));
    EXPECT_EQ(first.back(), 0.0f) << "faded out at the end, so that it does not click";
}

TEST(AudioClipLibrary, NotesNameTheirFrequencies) {
    // A4 is the reference at 440. Each octave doubles it, so A5 is 880, and C4 lies nine semitones
    // below: 440 * 2^(-9/12) = 261.63. C#4 and Db4 are two spellings of one pitch.
    EXPECT_FLOAT_EQ(noteFrequency("A4"), 440.0f);
    EXPECT_NEAR(noteFrequency("C4"), 261.63f, 0.01f);
    EXPECT_NEAR(noteFrequency("C#4"), noteFrequency("Db4"), 1e-3f);
    EXPECT_FLOAT_EQ(noteFrequency("A5"), 880.0f);
    // A bad name gives a negative frequency instead of an exception. The cases are an unknown
    // letter, a missing octave, a lower-case letter, a two-digit octave, a sharp without an octave
    // and a trailing character.
    for (const char* bad : {"H4", "A", "a4", "A10", "A#", "C4x"}) EXPECT_LT(noteFrequency(bad), 0.0f) << bad;
}

// Messages lead from the outside in: file, clip index with its name if it has one, layer, note,
// then the problem. Indices count from 0, so the second note of the second layer is "layers[1]:
// notes[1]".
TEST(AudioClipLibrary, BadManifestNamesTheFileTheClipAndTheField) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each text breaks one rule. The expected message is only a fragment, so some entries leave
    // out the file name or the end of the sentence. In the cases with two clips the first is
    // valid, which shows that the index points at the clip at fault.
    const Case cases[] = {
        {R"({"clips": [)", "clips.json: not valid JSON"},
        {R"({"sounds": []})", R"(clips.json: expected an object with a "clips" array)"},
        {R"({"clips": [{"length": 1, "wave": "sine", "frequency": 440}]})",
         R"(clips.json: clips[0]: missing "name")"},
        {R"({"clips": [{"name": "a", "length": 1, "wave": "sine", "frequency": 440},
                       {"name": "jump", "length": 1, "wave": "sinus", "frequency": 440}]})",
         R"(clips.json: clips[1] "jump": unknown wave "sinus")"},
        {R"({"clips": [{"name": "a", "length": 0, "wave": "sine", "frequency": 440}]})",
         R"(clips[0] "a": "length" must be more than 0 seconds)"},
        {R"({"clips": [{"name": "a", "wave": "sine", "frequency": 440}]})",
         R"(clips[0] "a": missing "length")"},
        {R"({"clips": [{"name": "a", "length": 1, "wave": "sine", "frequency": 440, "volume": 2}]})",
         R"(clips[0] "a": "volume" is 2; it must lie between 0 and 1)"},
        {R"({"clips": [{"name": "a", "length": 1, "wave": "sine", "frequncy": 440}]})",
         R"(clips[0] "a": unknown key "frequncy")"},
        {R"({"clips": [{"name": "a", "length": 1, "wave": "sine", "frequency": "high"}]})",
         R"(clips[0] "a": "frequency" values must be numbers)"},
        {R"({"clips": [{"name": "a", "length": 1, "wave": "sine"}]})",
         R"(clips[0] "a": missing "frequency")"},
        {R"({"clips": [{"name": "m", "length": 4, "layers": [
              {"wave": "sine", "frequency": 440},
              {"wave": "sine", "tempo": 120, "notes": ["C4", "H4:2"]}]}]})",
         R"(clips[0] "m": layers[1]: notes[1]: "H4:2" is not a note)"},
        {R"({"clips": [{"name": "m", "length": 4, "wave": "sine", "tempo": 120, "notes": ["C4:0"]}]})",
         R"(clips[0] "m": notes[0]: "C4:0" has no valid length in beats)"},
        {R"({"clips": [{"name": "m", "length": 4, "wave": "sine", "notes": ["C4"]}]})",
         R"(clips[0] "m": "notes" need a "tempo")"},
        {R"({"clips": [{"name": "m", "length": 4, "layers": []}]})",
         R"(clips[0] "m": "layers" must be a non-empty)"},
        {R"({"clips": [{"name": "a", "length": 1, "wave": "sine", "frequency": 440},
                       {"name": "a", "length": 2, "wave": "saw", "frequency": 220}]})",
         R"(clips[1] "a": a clip with this name comes earlier)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            // The text is passed in directly, and the path serves to name the source in messages.
            // Reaching the next line means the manifest was accepted, which is why that line
            // reports a failure.
            parseClipManifest(c.text, "assets/audio/clips.json");
            ADD_FAILURE() << "accepted";
        } catch (const AudioManifestError& e) {
            // An exception of another type is not caught here and fails the test by itself, so the
            // type is checked along with the wording.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(AudioClipLibrary, AFileThatFailsToLoadLeavesTheLibraryAsItWas) {
    // The directory name is fixed, so an earlier run may have left it behind. Creating it again
    // does no harm, and opening the files for writing empties any old content.
    const auto dir = std::filesystem::temp_directory_path() / "tenacts-clips-test";
    std::filesystem::create_directories(dir);
    const auto good = dir / "good.json";
    const auto bad = dir / "bad.json";
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the library reads it.
    std::ofstream(good)
        << R"({"clips": [{"name": "beep", "length": 0.1, "wave": "sine", "frequency": 880}]})";
    // Uses the same clip name as the good file, so a load that replaced clips before finding the
    // bad length would lose the "beep" checked at the end.
    std::ofstream(bad) << R"({"clips": [{"name": "beep", "length": -1, "wave": "sine", "frequency": 880}]})";

    AudioClipLibrary library;
    library.loadFile(good);
    ASSERT_NE(library.find("beep"), nullptr);
    EXPECT_THROW(library.loadFile(bad), AudioManifestError);
    try {
        // A file that cannot be opened raises the same exception type as a faulty one, so a caller
        // needs a single handler for both.
        library.loadFile(dir / "missing.json");
        ADD_FAILURE() << "a missing file loaded";
    } catch (const AudioManifestError& e) {
        EXPECT_NE(std::string(e.what()).find("missing.json: cannot be read"), std::string::npos) << e.what();
    }
    // Checked after both failures, so neither the bad length nor the missing file may have emptied
    // the library.
    EXPECT_NE(library.find("beep"), nullptr);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tenacts
