// SPDX-License-Identifier: MIT
#include "platform/physics/Layers.h"

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/engine/Log.h"

namespace tenacts {
namespace {

// Holds one table of layer names and collision rows for the whole process, and answers lookups by
// name, number or pair. The first lookup that needs the table loads it through restoreDefaults().
// load() parses a file into a separate table and installs it only when all of it is valid;
// otherwise the built-in table takes its place. Each replacement raises the revision.
constexpr int kLayerCount = 32;
constexpr std::uint32_t kEveryLayer = 0xFFFFFFFFu;

struct LayerTable {
    std::array<std::string, kLayerCount> names;
    std::array<std::uint32_t, kLayerCount> collides{};  // row n: the layers layer n touches

    // Everything collides at first, so a file or the built-in table only has to list the
    // exceptions.
    LayerTable() { collides.fill(kEveryLayer); }

    // Clears both directions so that the matrix stays symmetric: separate(1, 3) clears bit 3 of
    // row 1 and bit 1 of row 3. Both numbers must be 0 to 31.
    void separate(int a, int b) {
        collides[static_cast<std::size_t>(a)] &= ~(1u << b);
        collides[static_cast<std::size_t>(b)] &= ~(1u << a);
    }
    int find(std::string_view name) const {
        // Unnamed layers hold empty strings, so without this check an empty name would match the
        // first of them.
        if (name.empty()) return -1;
        for (int i = 0; i < kLayerCount; ++i) {
            if (names[static_cast<std::size_t>(i)] == name) return i;
        }
        return -1;
    }
};

// Kept in step with assets/layers.json so that a missing file changes nothing.
LayerTable builtInTable() {
    LayerTable table;
    constexpr std::array<std::string_view, 10> bundled = {
        "Default", "Player",  "Ground",     "OneWayPlatform", "MovingPlatform",
        "Hazard",  "Trigger", "Projectile", "Water",          "UI"};
    for (std::size_t i = 0; i < bundled.size(); ++i) table.names[i] = std::string(bundled[i]);
    // Layer 9 touches nothing, itself included; layer 7 below is kept apart only from itself and
    // layer 9.
    for (int other = 0; other < kLayerCount; ++other) table.separate(9, other);
    table.separate(7, 7);
    return table;
}

struct State {
    LayerTable table;
    bool loaded = false;
    std::uint32_t revision = 1;
};

State& state() {
    static State s;
    return s;
}

std::filesystem::path bundledFile() {
    return std::filesystem::path(TENACTS_ASSETS_DIR) / "layers.json";
}

/// Reads a table, or names the first problem through `problem`.
std::optional<LayerTable> parse(const nlohmann::json& doc, std::string& problem) {
    if (!doc.is_object()) {
        problem = "the top level must be an object with \"layers\" and \"doNotCollide\"";
        return std::nullopt;
    }
    for (const auto& [key, value] : doc.items()) {
        if (key != "layers" && key != "doNotCollide") {
            problem = "unknown key \"" + key + "\"";
            return std::nullopt;
        }
    }
    const auto layers = doc.find("layers");
    if (layers == doc.end() || !layers->is_array()) {
        problem = "\"layers\" must be a list of layer names";
        return std::nullopt;
    }
    // Checked before the loop, which uses the entry's position as an index into the 32 names.
    if (layers->size() > kLayerCount) {
        problem = "\"layers\" has " + std::to_string(layers->size()) + " entries; at most 32";
        return std::nullopt;
    }
    LayerTable table;
    for (std::size_t i = 0; i < layers->size(); ++i) {
        const auto& entry = (*layers)[i];
        const std::string place = "layers[" + std::to_string(i) + "]";
        if (!entry.is_string()) {
            problem = place + " is not a string";
            return std::nullopt;
        }
        const std::string name = entry.get<std::string>();
        // Empty entries may repeat, since they only leave a layer unnamed. The table is still
        // being filled, so find() sees just the earlier entries.
        if (!name.empty() && table.find(name) >= 0) {
            problem = place + " repeats the name \"" + name + "\"";
            return std::nullopt;
        }
        table.names[i] = name;
    }
    const auto pairs = doc.find("doNotCollide");
    if (pairs == doc.end()) return table;
    if (!pairs->is_array()) {
        problem = "\"doNotCollide\" must be a list of pairs of layer names";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < pairs->size(); ++i) {
        const auto& pair = (*pairs)[i];
        const std::string place = "doNotCollide[" + std::to_string(i) + "]";
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
            problem = place + " must be a pair of layer names";
            return std::nullopt;
        }
        std::array<int, 2> ends{};
        for (std::size_t k = 0; k < 2; ++k) {
            const std::string name = pair[k].get<std::string>();
            // 32 is no layer number, so it can stand for "every layer" while -1 still means
            // unknown.
            ends[k] = name == "*" ? kLayerCount : table.find(name);
            if (ends[k] < 0) {
                problem = place + " names the unknown layer \"" + name + "\"";
                return std::nullopt;
            }
        }
        // "*" on either side reaches every layer, named or not.
        for (int a = 0; a < kLayerCount; ++a) {
            // With "UI" at layer 9, the pair "UI" and "*" gives ends 9 and 32: only a = 9 passes
            // here, and b runs from 0 to 31.
            if (ends[0] != kLayerCount && ends[0] != a) continue;
            for (int b = 0; b < kLayerCount; ++b) {
                if (ends[1] != kLayerCount && ends[1] != b) continue;
                table.separate(a, b);
            }
        }
    }
    return table;
}

/// The table, read from the bundled file on first use.
const LayerTable& table() {
    State& s = state();
    if (!s.loaded) Layers::restoreDefaults();
    return s.table;
}

}  // namespace

int Layers::nameToLayer(std::string_view name) {
    return table().find(name);
}

std::string Layers::layerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return table().names[static_cast<std::size_t>(layer)];
}

bool Layers::collides(int a, int b) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return (table().collides[static_cast<std::size_t>(a)] & (1u << b)) != 0;
}

LayerMask Layers::collisionMaskOf(int layer) {
    if (layer < 0 || layer >= kLayerCount) return LayerMask::none();
    return LayerMask{table().collides[static_cast<std::size_t>(layer)]};
}

bool Layers::load(const std::filesystem::path& file) {
    State& s = state();
    // Set before the outcome is known, so that after a failed load the lookups keep the built-in
    // table instead of reading the bundled file.
    s.loaded = true;
    auto fail = [&](const std::string& problem) {
        Log::write(file.string() + ": " + problem);
        // This also drops a table that an earlier load installed, hence the new revision.
        s.table = builtInTable();
        ++s.revision;
        return false;
    };
    std::ifstream in(file);
    if (!in) return fail("cannot be read");
    std::string problem;
    std::optional<LayerTable> parsed;
    try {
        parsed = parse(nlohmann::json::parse(in), problem);
    } catch (const nlohmann::json::exception& e) {
        // Not only syntax: a number too large for a double is an out-of-range error.
        return fail(std::string("not valid JSON: ") + e.what());
    }
    if (!parsed) return fail(problem);
    s.table = std::move(*parsed);
    ++s.revision;
    return true;
}

void Layers::restoreDefaults() {
    State& s = state();
    s.loaded = true;
    std::error_code ec;
    // With an error_code, exists() returns false on an error instead of throwing, which leads to
    // the built-in table. A file that is present but faulty is logged by load().
    if (std::filesystem::exists(bundledFile(), ec)) {
        load(bundledFile());
        return;
    }
    s.table = builtInTable();
    ++s.revision;
}

std::uint32_t Layers::revision() {
    // Forces the first load before the number is read, so that a later lookup does not raise it.
    // With no load before, this returns 2.
    table();
    return state().revision;
}

}  // namespace tenacts
