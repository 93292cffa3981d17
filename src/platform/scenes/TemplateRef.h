// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace tenacts {

/// A template authored by name: a template file's hidden prototype or an inactive scene object.
/// Copy it with `instantiate(*ref.get(), position, rotation)`; never change the prototype itself.
struct TemplateRef {
    /// The name as authored (the template file's name, or the scene object's id).
    std::string name;
    /// The object to copy; hidden and never updated. Null when unset or destroyed.
    Ref<GameObject> prototype;

    GameObject* get() const { return prototype.get(); }
    explicit operator bool() const { return prototype.get() != nullptr; }
};

}  // namespace tenacts
