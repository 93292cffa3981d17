// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include "platform/scenes/DocumentContext.h"
#include "platform/scenes/PreparedDocument.h"

namespace tenacts {

class ComponentRegistry;

/// Makes the objects of a checked document in the running engine. Nothing here can fail: the reader has
/// checked everything first.
class SceneBuilder {
public:
    /// The prototype of a template file (whole, fields and all).
    using Prototypes = std::function<GameObject*(const std::string& templateName)>;
    /// Called once the objects and components exist, before any field is read (prototypes register here
    /// so that templates naming each other find one another).
    using Made = std::function<void(const LiveObjects& live)>;

    /// Builds `doc` (which must have no problems) inside an ObjectBatch of its own; returns its objects.
    static LiveObjects build(const PreparedDocument& doc, ComponentRegistry& registry,
                             const Prototypes& prototypes, const Made& made = {});
};

}  // namespace tenacts
