// SPDX-License-Identifier: MIT
#include "platform/audio/ClipManifest.h"

#include <fmt/format.h>

#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/audio/AudioManifestError.h"

namespace tenacts {
namespace {

using nlohmann::json;

constexpr float kMaxLength = 60.0f;        // seconds; longer music belongs in several clips
constexpr float kMaxFrequency = 44100.0f;  // Hz; noise may change value every sample

// "where" is the prefix of every message: the file, the clip, the layer.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    // Never returns, so callers such as waveform can end on a call to it without a return value.
    // Nothing collects errors: the first problem met ends the whole parse.
    throw AudioManifestError(where + what);
}

// Callers establish that the value is an object before calling this. A misspelt key such as
// "volumne" is therefore an error rather than a silent default.
void checkKeys(const json& object, std::initializer_list<const char*> allowed, const std::string& where) {
    for (const auto& [key, value] : object.items()) {
        // "comment" is accepted in every checked object, whatever its allowed list says, so
        // manifests can carry notes to the reader.
        bool known = key == "comment";
        for (const char* a : allowed) known = known || key == a;
        if (!known) fail(where, fmt::format("unknown key \"{}\"", key));
    }
}

// Reads an optional number. A missing key gives the fallback, which is not checked against lo and
// hi; a key that is present must be a number within them, both ends included. A caller for whom
// the key is compulsory tests for it first.
float number(const json& object, const char* key, float fallback, float lo, float hi,
             const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number()) fail(where, fmt::format("\"{}\" must be a number, not {}", key, it->dump()));
    // The range is checked in double, before narrowing, so a huge value is refused here rather
    // than converted to a float that cannot hold it.
    const double v = it->get<double>();
    if (!std::isfinite(v) || v < lo || v > hi) {
        fail(where, fmt::format("\"{}\" is {}; it must lie between {} and {}", key, it->dump(), lo, hi));
    }
    return static_cast<float>(v);
}

// Unlike the numeric fields, "wave" has no default here: each layer must name its waveform,
// although ToneLayer itself starts as a sine. The match is exact, so "Sine" is refused.
Waveform waveform(const json& object, const std::string& where) {
    const auto it = object.find("wave");
    if (it == object.end()) fail(where, "missing \"wave\"");
    if (!it->is_string()) fail(where, fmt::format("\"wave\" must be a string, not {}", it->dump()));
    const auto& name = it->get_ref<const std::string&>();
    static const std::pair<const char*, Waveform> kNames[] = {{"sine", Waveform::Sine},
                                                              {"square", Waveform::Square},
                                                              {"triangle", Waveform::Triangle},
                                                              {"saw", Waveform::Saw},
                                                              {"noise", Waveform::Noise}};
    for (const auto& [n, w] : kNames) {
        if (name == n) return w;
    }
    fail(where, fmt::format("unknown wave \"{}\" (expected sine, square, triangle, saw or noise)", name));
}

// Splits "pitch:beats" at the first colon. "C4:2" becomes the frequency of C4 for 2 beats, "C4"
// alone keeps ToneNote's default of 1 beat, and "-:0.5" is a rest of half a beat.
ToneNote note(const json& value, const std::string& where) {
    if (!value.is_string())
        fail(where, fmt::format("must be a string such as \"C4:2\", not {}", value.dump()));
    const auto& text = value.get_ref<const std::string&>();
    const auto colon = text.find(':');
    // Without a colon, find gives npos and substr then returns the whole text.
    const std::string pitch = text.substr(0, colon);
    ToneNote n;
    // A rest leaves frequency at its default of 0, which synthesize takes as silence that still
    // uses up its beats.
    if (pitch != "-") {
        n.frequency = noteFrequency(pitch);
        // noteFrequency reports a bad name with a negative value, so this test has to come before
        // the value is used as a pitch.
        if (n.frequency <= 0.0f) {
            fail(where,
                 fmt::format("\"{}\" is not a note (expected a name such as C4, F#3, Bb5 or - for a rest)",
                             text));
        }
    }
    if (colon != std::string::npos) {
        const std::string beats = text.substr(colon + 1);
        char* end = nullptr;
        n.beats = std::strtof(beats.c_str(), &end);
        // strtof stops at the first character it cannot use, so end must reach the end of the
        // text: "2x" is refused. Writing the test as !(beats > 0) also refuses NaN, for which
        // every ordered comparison is false. The upper bound catches infinity.
        if (beats.empty() || end != beats.c_str() + beats.size() || !(n.beats > 0.0f) || n.beats > 64.0f) {
            fail(where, fmt::format("\"{}\" has no valid length in beats after ':' (more than 0, at most 64)",
                                    text));
        }
    }
    return n;
}

// Builds one voice, either from a "layers" entry or from the clip object itself. clipLength must
// already be validated, because "start" is checked against it.
ToneLayer layer(const json& object, float clipLength, const std::string& where, bool inlineInClip) {
    if (!object.is_object()) fail(where, "must be an object");
    // An inline layer shares its object with "name" and "length", which this list would refuse;
    // clip has already checked those keys against the combined list.
    if (!inlineInClip) {
        checkKeys(object, {"wave", "frequency", "volume", "attack", "decay", "start", "tempo", "notes"},
                  where);
    }
    ToneLayer l;
    // Each optional field passes its current value as the fallback, so the defaults live only in
    // ToneLayer.
    l.wave = waveform(object, where);
    l.volume = number(object, "volume", l.volume, 0.0f, 1.0f, where);
    l.attack = number(object, "attack", l.attack, 0.0f, kMaxLength, where);
    l.decay = number(object, "decay", l.decay, 0.0f, kMaxLength, where);
    l.start = number(object, "start", l.start, 0.0f, kMaxLength, where);
    // A start equal to the length is refused too: in a clip of 2 seconds, a layer starting at 2
    // would have no samples left to fill.
    if (l.start >= clipLength) fail(where, fmt::format("\"start\" {} is not before the clip's end", l.start));

    // A layer is either a note sequence or a single tone. The note branch returns early, so
    // everything below it deals with "frequency" alone.
    if (const auto notes = object.find("notes"); notes != object.end()) {
        if (!notes->is_array() || notes->empty()) fail(where, "\"notes\" must be a non-empty array of notes");
        // Tested separately because number would otherwise quietly supply the default tempo.
        if (!object.contains("tempo")) fail(where, "\"notes\" need a \"tempo\" in beats per minute");
        l.tempo = number(object, "tempo", l.tempo, 1.0f, 1000.0f, where);
        if (object.contains("frequency")) fail(where, "give either \"frequency\" or \"notes\", not both");
        for (std::size_t i = 0; i < notes->size(); ++i) {
            // The index is added to the prefix, so an error points at the exact note, for example
            // notes[3].
            l.notes.push_back(note((*notes)[i], where + fmt::format("notes[{}]: ", i)));
        }
        return l;
    }
    if (object.contains("tempo")) fail(where, "\"tempo\" is only for \"notes\"");
    const auto f = object.find("frequency");
    if (f == object.end()) fail(where, "missing \"frequency\" (Hz, or [start, end]) or \"notes\"");
    // Works on a value rather than a key, because "frequency" may be one number or a pair. The
    // lower limit of 1 Hz keeps the start above zero, which the sweep in render divides by.
    const auto checkHz = [&](const json& v) {
        if (!v.is_number())
            fail(where, fmt::format("\"frequency\" values must be numbers, not {}", v.dump()));
        const double hz = v.get<double>();
        if (!std::isfinite(hz) || hz < 1.0 || hz > kMaxFrequency) {
            fail(where,
                 fmt::format("\"frequency\" {} must lie between 1 and {} Hz", v.dump(), kMaxFrequency));
        }
        return static_cast<float>(hz);
    };
    if (f->is_array()) {
        if (f->size() != 2) fail(where, "\"frequency\" as a list must be [start, end]");
        // [880, 220] falls two octaves over the layer; a plain number sets both ends alike, which
        // gives a steady pitch.
        l.frequencyStart = checkHz((*f)[0]);
        l.frequencyEnd = checkHz((*f)[1]);
    } else {
        l.frequencyStart = l.frequencyEnd = checkHz(*f);
    }
    return l;
}

// Reads the name first, so that later messages can quote it beside the index, then the length,
// which the layers need for their own checks.
ClipRecipe clip(const json& object, std::size_t index, const std::string& file) {
    std::string where = fmt::format("{}: clips[{}]: ", file, index);
    if (!object.is_object()) fail(where, "must be an object");
    const auto name = object.find("name");
    if (name == object.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
        fail(where, "missing \"name\" (a non-empty string)");
    }
    ClipRecipe r;
    r.name = name->get<std::string>();
    where = fmt::format("{}: clips[{}] \"{}\": ", file, index, r.name);
    if (!object.contains("length")) fail(where, "missing \"length\" (seconds)");
    r.length = number(object, "length", 0.0f, 0.0f, kMaxLength, where);
    // number lets 0 through, since its bounds are inclusive. This also refuses lengths under one
    // sample at 44100 Hz: 0.00002 s gives 0.882.
    if (r.length * 44100.0f < 1.0f) fail(where, "\"length\" must be more than 0 seconds");

    const auto layers = object.find("layers");
    if (layers == object.end()) {
        // A one-layer clip writes its recipe beside its name.
        checkKeys(
            object,
            {"name", "length", "wave", "frequency", "volume", "attack", "decay", "start", "tempo", "notes"},
            where);
        r.layers.push_back(layer(object, r.length, where, true));
        return r;
    }
    // With "layers" present, voice keys beside the name are unknown keys, so a clip cannot mix the
    // two forms.
    checkKeys(object, {"name", "length", "layers"}, where);
    if (!layers->is_array() || layers->empty()) fail(where, "\"layers\" must be a non-empty array");
    for (std::size_t i = 0; i < layers->size(); ++i) {
        r.layers.push_back(layer((*layers)[i], r.length, where + fmt::format("layers[{}]: ", i), false));
    }
    return r;
}

}  // namespace

// Parses the text, checks the outer shape, then turns each entry into a recipe in file order.
// Recipes are returned only if all of them pass; an empty "clips" array gives an empty result.
std::vector<ClipRecipe> parseClipManifest(std::string_view text, const std::string& file) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        // Not only syntax: a number too large for a double is an out-of-range error.
        throw AudioManifestError(fmt::format("{}: not valid JSON: {}", file, e.what()));
    }
    // The order matters: the non-const doc["clips"] would insert a null entry if the key were
    // absent, so contains is asked first.
    if (!doc.is_object() || !doc.contains("clips") || !doc["clips"].is_array()) {
        throw AudioManifestError(fmt::format("{}: expected an object with a \"clips\" array", file));
    }
    checkKeys(doc, {"clips"}, file + ": ");
    std::vector<ClipRecipe> recipes;
    std::set<std::string> names;
    const json& clips = doc["clips"];
    for (std::size_t i = 0; i < clips.size(); ++i) {
        ClipRecipe r = clip(clips[i], i, file);
        // insert reports false when the name is already in the set. The comparison is exact, so
        // names differing only in case count as different. The name is copied into the set before
        // the recipe is moved away below.
        if (!names.insert(r.name).second) {
            throw AudioManifestError(
                fmt::format("{}: clips[{}] \"{}\": a clip with this name comes earlier", file, i, r.name));
        }
        recipes.push_back(std::move(r));
    }
    return recipes;
}

}  // namespace tenacts
