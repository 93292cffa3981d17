// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/scenes/AuthoredEvent.h"
#include "platform/scenes/FieldContext.h"
#include "platform/scenes/SceneValue.h"

namespace tenacts {

/// What an authored field holds.
enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Enum,
    Vec2,
    Vec3,
    Color,
    Rotation,
    LayerMask,
    ObjectRef,
    TransformRef,
    ComponentRef,
    TemplateRef,
    AssetRef,
    List,
    Record,
    Event
};

/// The argument a bindable operation takes.
enum class ArgumentKind { None, Bool, Int, Float, String };

/// "bool", "float", ... as scene files and messages name them.
std::string_view argumentKindName(ArgumentKind kind);

/// One authored field of a component or record type.
struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Bool;
    /// "float", "list of string", ... for messages and documentation.
    std::string kindName;
    /// A string (or list of strings) that names a scene; checked against the scenes there are.
    bool sceneName = false;
    /// No sensible default: every authored component of the type must set it (checked on load and by
    /// --check; a template copy may set it in the template or where it is placed).
    bool required = false;
    /// Reads the value into the member of `owner` (the component or record itself); a null owner
    /// only checks the value.
    std::function<void(const SceneValue& value, void* owner, FieldContext& context)> read;
    /// Copies the member from one owner to another, remapping links through `map`.
    std::function<void(const void* from, void* to, const CopyMap& map)> copy;
};

/// One bindable public operation.
struct OperationInfo {
    std::string name;
    ArgumentKind argument = ArgumentKind::None;
    /// The string argument names a scene; checked against the scenes there are.
    bool sceneName = false;
    /// Runs the operation on a component of the registered type; skips a target of another type or an
    /// argument that cannot be converted.
    std::function<void(Object& target, const AuthoredValue& argument)> invoke;
};

/// A registered component type: its scene name, factory, fields and operations.
struct ComponentType {
    std::string name;
    std::type_index type{typeid(void)};
    std::function<std::unique_ptr<Component>()> make;
    /// The address of the registered type inside a component of that type (for field access).
    void* (*address)(Component& component) = nullptr;
    const void* (*constAddress)(const Component& component) = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const FieldInfo* field(std::string_view fieldName) const;
    /// Every overload of an operation name (one per argument kind).
    std::vector<const OperationInfo*> operationsNamed(std::string_view operationName) const;
    /// True when a component of this type would pass `test` (checked on a detached instance made
    /// once; never attached, never given a moment).
    bool satisfies(const ComponentTest& test) const;

private:
    mutable std::unique_ptr<Component> probe_;
};

/// A registered record type (a row of a table field): its fields.
struct RecordType {
    std::string name;
    std::type_index type{typeid(void)};
    std::vector<FieldInfo> fields;

    const FieldInfo* field(std::string_view fieldName) const;
};

/// The names scene files use for an enum's values.
struct EnumType {
    std::type_index type{typeid(void)};
    std::vector<std::pair<std::string, long long>> values;
};

/// An asset kind authored by name.
struct AssetKind {
    std::string name;
    std::type_index type{typeid(void)};
    std::function<Object*(const std::string& assetName)> resolve;
};

}  // namespace tenacts
