// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/engine/SafeText.h"

namespace tenacts {

/// One problem found in a scene or template file.
struct SceneProblem {
    std::string file;
    /// The object's id (or its place in the file when it has none); empty for problems of the whole file.
    std::string object;
    /// Where in the object: "Component.field[2].name", "transform.position", "layer", ...
    std::string place;
    std::string message;

    /// "<file>: <object id>: <component>.<field>: <problem>", leaving out the parts that are empty; safe to
    /// print whatever bytes the file held.
    std::string text() const {
        std::string line = file;
        if (!object.empty()) line += ": " + object;
        if (!place.empty()) line += ": " + place;
        line += ": " + message;
        return safeText(line);
    }
};

}  // namespace tenacts
