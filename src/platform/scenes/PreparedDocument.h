// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Quat.h"
#include "platform/engine/Vec2.h"
#include "platform/engine/Vec3.h"
#include "platform/scenes/ComponentType.h"
#include "platform/scenes/SceneProblem.h"

namespace tenacts {

struct PreparedDocument;

enum class DocumentKind { Scene, Template };

/// A template a document copies or names: an object of the same document, or a template file.
struct TemplateUse {
    std::string name;
    int object = -1;
    std::shared_ptr<const PreparedDocument> file;
};

/// A component as authored: added to a plain object, or overriding fields of a template copy's.
struct PreparedComponent {
    std::shared_ptr<const ComponentType> type;
    const nlohmann::json* node = nullptr;
    std::optional<bool> enabled;
    /// Its place among the object's components (for a copy: among the template root's).
    int slot = 0;
};

/// An object as authored, checked; unset optionals keep the default (or, for a copy, the template's).
struct PreparedObject {
    std::string id;
    /// The id, or the object's place in the file when it has none (for messages).
    std::string label;
    std::optional<std::string> name;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
    std::optional<Vec3> scale;
    int parent = -1;
    /// Placed as a copy of a template file instead of being made from components.
    std::optional<TemplateUse> copyOf;
    /// The components the object will have, in order.
    std::vector<std::shared_ptr<const ComponentType>> slots;
    std::vector<PreparedComponent> components;
};

/// A template copy placed by a tile grid, in the grid object's space.
struct TilePiece {
    TemplateUse source;
    Vec3 position;
    Quat rotation;
};

/// A merged block of solid cells, in the grid object's space (world units).
struct SolidBlock {
    Vec2 centre;
    Vec2 size;
};

/// One copy of a legend entry's region template for a connected region of its cells, in the grid
/// object's space: placed at the centre of the region's bounds, its collider (the template's component
/// at `colliderSlot`) covering the first rectangle and one more collider of that type per further one.
struct GridRegion {
    TemplateUse source;
    Vec3 centre;
    std::shared_ptr<const ComponentType> colliderType;
    int colliderSlot = 0;
    /// The region split into the fewest rectangles: centre relative to `centre`, and size (world units).
    std::vector<SolidBlock> rectangles;
};

struct PreparedGrid {
    /// The object that holds the grid's pieces and colliders.
    int object = -1;
    std::vector<TilePiece> pieces;
    std::vector<SolidBlock> blocks;
    std::vector<GridRegion> regions;
    std::shared_ptr<const ComponentType> colliderType;
    /// Extra fields of every collider (the grid's "collider" member), or null.
    const nlohmann::json* colliderFields = nullptr;
    int solidLayer = 0;
    std::string solidTag = "Untagged";
};

/// A scene or template file, parsed and checked; it can be built only when it has no problems.
struct PreparedDocument {
    /// The scene's or template's name (the file name without ".json").
    std::string name;
    std::string file;
    DocumentKind kind = DocumentKind::Scene;
    std::unique_ptr<nlohmann::json> json;
    /// Every object, a template's root first.
    std::vector<PreparedObject> objects;
    std::unordered_map<std::string, int> ids;
    std::vector<PreparedGrid> grids;
    /// Template files copied while building (they must be whole first) and template files named by fields.
    std::vector<std::string> copiedTemplates;
    std::vector<std::string> referencedTemplates;
    std::vector<SceneProblem> problems;
    /// Still being read (a template that leads back to itself sees this).
    bool reading = false;

    bool ok() const { return problems.empty(); }
};

}  // namespace tenacts
