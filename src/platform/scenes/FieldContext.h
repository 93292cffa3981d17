// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/scenes/AuthoredEvent.h"
#include "platform/scenes/SceneValue.h"
#include "platform/scenes/TemplateRef.h"

namespace tenacts {

class Component;
class ComponentRegistry;
class GameObject;
class Object;

/// What a component reference field accepts: components of type `type` (or derived from it).
struct ComponentTest {
    const std::type_info* type = nullptr;
    bool (*accepts)(const Component& candidate) = nullptr;
};

/// What field readers ask of the loader. A document is read twice: first only checked (live() is
/// false, every look-up reports its problem and yields null), then written into live components.
class FieldContext {
public:
    virtual ~FieldContext() = default;

    virtual ComponentRegistry& registry() = 0;
    /// True while writing into live components; false while the document is only being checked.
    virtual bool live() const = 0;
    /// Reports a problem at the field (and nested place) being read.
    virtual void problem(const std::string& message) = 0;
    /// Nested places inside a field, such as "[2]" or ".volume", for messages; always paired with
    /// leave(). A key must outlive the place (keys of the document do).
    virtual void enter(std::size_t index) = 0;
    virtual void enter(std::string_view key) = 0;
    virtual void leave() = 0;

    /// An object by id ("player" or {"id": "player"}); null while checking or when it fails.
    virtual GameObject* object(const SceneValue& value) = 0;
    /// A component by object id (plus "component" type name and "index" when needed).
    virtual Component* component(const SceneValue& value, const ComponentTest& test) = 0;
    /// A template by name: a template file, or a scene object by id.
    virtual TemplateRef templateRef(const SceneValue& value) = 0;
    /// An asset of a registered kind, by name.
    virtual Object* asset(const std::type_info& kind, const SceneValue& value) = 0;
    /// A list of layer names as mask bits.
    virtual std::uint32_t layerMask(const SceneValue& value) = 0;
    /// A list of calls (target, operation, argument), bound to the registered operations.
    virtual AuthoredEvent event(const SceneValue& value) = 0;
};

/// Marks a nested place inside a field for as long as it lives.
class FieldPlace {
public:
    FieldPlace(FieldContext& context, std::size_t index) : context_(context) { context_.enter(index); }
    FieldPlace(FieldContext& context, std::string_view key) : context_(context) { context_.enter(key); }
    ~FieldPlace() { context_.leave(); }
    FieldPlace(const FieldPlace&) = delete;
    FieldPlace& operator=(const FieldPlace&) = delete;

private:
    FieldContext& context_;
};

}  // namespace tenacts
