// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "platform/scenes/PreparedDocument.h"
#include "platform/scenes/TemplateSource.h"

namespace tenacts {

class ComponentRegistry;

/// Parses a scene or template file and checks all of it before any object exists: structure, component
/// types, every field, links, templates and bindings. The result can be built only when it has no problems.
class SceneReader {
public:
    /// Deepest nesting of JSON values, and of objects inside objects, that a file may have.
    static constexpr int maxJsonDepth = 200;
    static constexpr int maxObjectDepth = 64;
    /// Largest tile grid side, in cells, and most cells in one grid.
    static constexpr int maxGridSide = 1024;
    static constexpr int maxGridCells = 262144;

    /// Reads `text` into `doc` (whose `file` and `kind` the caller has set). Never throws; every problem
    /// goes to doc.problems. Templates are looked up through `templates` (which may hand back `doc` itself).
    static void read(PreparedDocument& doc, std::string_view text, ComponentRegistry& registry,
                     TemplateSource& templates);
};

}  // namespace tenacts
