// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Quat.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vec2.h"
#include "platform/engine/Vec3.h"
#include "platform/scenes/AuthoredEvent.h"
#include "platform/scenes/ComponentType.h"
#include "platform/scenes/FieldContext.h"
#include "platform/scenes/SceneValue.h"
#include "platform/scenes/TemplateRef.h"

namespace tenacts {

// Turns a C++ member type, at compile time, into the code that reads it from a SceneValue and
// copies it between instances. Plain values go to the non-template readers in detail, while links,
// templates, events and layer masks are resolved by the FieldContext, which also receives the
// problems. Lists call the codec of their element type, and records go through their registered
// fields, so nested types unwind step by step. Copying either assigns the value or passes its
// links through a CopyMap, so that a copy need not point back at the objects it was copied from.
class ComponentRegistry;
// Only declared here. The codec that uses its bits is a template, so the full definition is needed
// only where a layer mask member is instantiated.
struct LayerMask;

/// How one member type is read from a scene file and copied between template copies. Each kind has
/// a specialisation below; a member type with none fails to compile at its field() registration.
template <class M>
struct FieldCodec;

namespace detail {

/// Shared by the value readers that live in the library (non-template, so kept out of headers).
void readBool(const SceneValue& value, bool& out, FieldContext& context);
void readInt(const SceneValue& value, int& out, FieldContext& context);
void readFloat(const SceneValue& value, float& out, FieldContext& context);
void readString(const SceneValue& value, std::string& out, FieldContext& context);
void readVec2(const SceneValue& value, Vec2& out, FieldContext& context);
void readVec3(const SceneValue& value, Vec3& out, FieldContext& context);
void readColor(const SceneValue& value, Color& out, FieldContext& context);
void readRotation(const SceneValue& value, Quat& out, FieldContext& context);
/// An enum value by name; false (problem reported) when unknown or the enum is not registered.
bool readEnum(const SceneValue& value, const std::type_info& type, long long& out, FieldContext& context);
/// Reads a record's members through its registered fields.
void readRecord(const SceneValue& value, const std::type_info& type, void* record, FieldContext& context);
/// Makes record copies use `registry` while a component is being copied.
class CopyRegistryScope {
public:
    // Takes effect for the lifetime of the scope object, so it must stay alive around the whole
    // component copy, including records nested in lists.
    explicit CopyRegistryScope(ComponentRegistry& registry);
    ~CopyRegistryScope();
    // Not copyable, because a second object would run the destructor's work twice for one scope.
    CopyRegistryScope(const CopyRegistryScope&) = delete;
    CopyRegistryScope& operator=(const CopyRegistryScope&) = delete;

private:
    // A pointer, unlike the constructor's reference, so it can also stand for no registry.
    ComponentRegistry* previous_;
};
/// Remaps links inside a record copy through its registered fields.
void copyRecord(const std::type_info& type, const void* from, void* to, const CopyMap& map);
/// Reports a value that is not an array where a list is expected; true when it is one.
bool expectArray(const SceneValue& value, FieldContext& context);

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// Keeps types with their own codec out of RecordMember. This matters most for LayerMask: its codec
// and the record codec are both constrained on a bare type parameter, so matching both would be
// ambiguous. A new codec written in that style for a class type must be added to this list.
template <class M>
constexpr bool isBuiltInKind =
    std::is_same_v<M, bool> || std::is_same_v<M, int> || std::is_same_v<M, float> ||
    std::is_same_v<M, std::string> || std::is_same_v<M, Vec2> || std::is_same_v<M, Vec3> ||
    std::is_same_v<M, Color> || std::is_same_v<M, Quat> || std::is_same_v<M, LayerMask> ||
    std::is_same_v<M, TemplateRef> || std::is_same_v<M, AuthoredEvent> || IsRef<M>::value ||
    IsVector<M>::value;

/// A class type with no kind of its own is a record (registered with addRecord).
template <class M>
concept RecordMember = std::is_class_v<M> && !isBuiltInKind<M> && std::is_default_constructible_v<M> &&
                       std::is_copy_assignable_v<M>;

}  // namespace detail

// Base for codecs whose values hold no links: assignment is the whole copy. A type that contains a
// Ref must not use it, since the link would keep pointing at the source's object.
template <class M>
struct PlainCodec {
    // Takes the map although it is unused, so that lists can call copy() the same way for any
    // element type.
    static void copy(const M& from, M& to, const CopyMap& /*map*/) { to = from; }
};

template <>
struct FieldCodec<bool> : PlainCodec<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
    static std::string name() { return "bool"; }
    static void read(const SceneValue& v, bool& out, FieldContext& c) { detail::readBool(v, out, c); }
};
template <>
struct FieldCodec<int> : PlainCodec<int> {
    static constexpr FieldKind kind = FieldKind::Int;
    static std::string name() { return "int"; }
    static void read(const SceneValue& v, int& out, FieldContext& c) { detail::readInt(v, out, c); }
};
template <>
struct FieldCodec<float> : PlainCodec<float> {
    static constexpr FieldKind kind = FieldKind::Float;
    static std::string name() { return "float"; }
    static void read(const SceneValue& v, float& out, FieldContext& c) { detail::readFloat(v, out, c); }
};
template <>
struct FieldCodec<std::string> : PlainCodec<std::string> {
    static constexpr FieldKind kind = FieldKind::String;
    static std::string name() { return "string"; }
    static void read(const SceneValue& v, std::string& out, FieldContext& c) {
        detail::readString(v, out, c);
    }
};
template <>
struct FieldCodec<Vec2> : PlainCodec<Vec2> {
    static constexpr FieldKind kind = FieldKind::Vec2;
    static std::string name() { return "2D vector"; }
    static void read(const SceneValue& v, Vec2& out, FieldContext& c) { detail::readVec2(v, out, c); }
};
template <>
struct FieldCodec<Vec3> : PlainCodec<Vec3> {
    static constexpr FieldKind kind = FieldKind::Vec3;
    static std::string name() { return "3D vector"; }
    static void read(const SceneValue& v, Vec3& out, FieldContext& c) { detail::readVec3(v, out, c); }
};
template <>
struct FieldCodec<Color> : PlainCodec<Color> {
    static constexpr FieldKind kind = FieldKind::Color;
    static std::string name() { return "colour"; }
    static void read(const SceneValue& v, Color& out, FieldContext& c) { detail::readColor(v, out, c); }
};
template <>
struct FieldCodec<Quat> : PlainCodec<Quat> {
    static constexpr FieldKind kind = FieldKind::Rotation;
    static std::string name() { return "rotation"; }
    static void read(const SceneValue& v, Quat& out, FieldContext& c) { detail::readRotation(v, out, c); }
};

/// Enums registered with addEnum, authored by value name.
template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> : PlainCodec<E> {
    static constexpr FieldKind kind = FieldKind::Enum;
    static std::string name() { return "enum"; }
    static void read(const SceneValue& v, E& out, FieldContext& c) {
        // Wide enough to let one non-template reader serve different enum types; the cast back to
        // E happens only here.
        long long raw = 0;
        // On an unknown name the member keeps the value it had, such as its default.
        if (detail::readEnum(v, typeid(E), raw, c)) out = static_cast<E>(raw);
    }
};

/// Layer masks, authored as a list of layer names (the type comes from the physics module).
template <class M>
requires std::is_same_v<M, LayerMask>
struct FieldCodec<M> : PlainCodec<M> {
    static constexpr FieldKind kind = FieldKind::LayerMask;
    static std::string name() { return "layer mask"; }
    static void read(const SceneValue& v, M& out, FieldContext& c) {
        // Asked for even when only checking, so that problems in the layer names are still
        // reported.
        const std::uint32_t bits = c.layerMask(v);
        // A mask is stored only while building; during a check the member stays untouched.
        if (c.live()) out.bits = bits;
    }
};

// A full specialisation, so it is chosen over the general Ref<T> codec below, which would treat
// GameObject as an asset unless it were a Component.
template <>
struct FieldCodec<Ref<GameObject>> {
    static constexpr FieldKind kind = FieldKind::ObjectRef;
    static std::string name() { return "object reference"; }
    static void read(const SceneValue& v, Ref<GameObject>& out, FieldContext& c) { out = c.object(v); }
    static void copy(const Ref<GameObject>& from, Ref<GameObject>& to, const CopyMap& map) {
        to = map.remap(from);
    }
};
template <>
struct FieldCodec<Ref<Transform>> {
    static constexpr FieldKind kind = FieldKind::TransformRef;
    static std::string name() { return "transform reference"; }
    static void read(const SceneValue& v, Ref<Transform>& out, FieldContext& c) {
        GameObject* object = c.object(v);
        // The lookup can give no object, and transform() must not be called on null; the link then
        // becomes null.
        out = object ? &object->transform() : nullptr;
    }
    static void copy(const Ref<Transform>& from, Ref<Transform>& to, const CopyMap& map) {
        to = map.remap(from);
    }
};

/// Components (and the engine's other objects' kinds, such as assets) by reference.
template <class T>
struct FieldCodec<Ref<T>> {
    // Needs T to be a complete type where the field is registered, because its base classes are
    // inspected.
    static constexpr bool isComponent = std::is_base_of_v<Component, T>;
    static constexpr FieldKind kind = isComponent ? FieldKind::ComponentRef : FieldKind::AssetRef;
    static std::string name() { return isComponent ? "component reference" : "asset reference"; }
    static void read(const SceneValue& v, Ref<T>& out, FieldContext& c) {
        // Decided at compile time, so the branch for the other kind is not instantiated for this
        // T.
        if constexpr (isComponent) {
            // Carries both the type and a test by dynamic_cast, so a link declared as a base class
            // also accepts components derived from it.
            const ComponentTest test{&typeid(T), [](const Component& candidate) {
                                         return dynamic_cast<const T*>(&candidate) != nullptr;
                                     }};
            // A null result, or a component that is not a T, leaves the link null.
            out = dynamic_cast<T*>(c.component(v, test));
        } else {
            // Unchecked cast: it relies on asset() returning either null or an object of the kind
            // passed to it.
            out = static_cast<T*>(c.asset(typeid(T), v));
        }
    }
    static void copy(const Ref<T>& from, Ref<T>& to, const CopyMap& map) {
        if constexpr (isComponent) {
            to = map.remap(from);
        } else {
            to = from;  // assets are shared, never copied with a template
        }
    }
};

template <>
struct FieldCodec<TemplateRef> {
    static constexpr FieldKind kind = FieldKind::TemplateRef;
    static std::string name() { return "template"; }
    static void read(const SceneValue& v, TemplateRef& out, FieldContext& c) { out = c.templateRef(v); }
    static void copy(const TemplateRef& from, TemplateRef& to, const CopyMap& map) {
        // The name is plain text and stays the same; only the prototype is a link that may need
        // remapping.
        to.name = from.name;
        to.prototype = map.remap(from.prototype);
    }
};

template <>
struct FieldCodec<AuthoredEvent> {
    static constexpr FieldKind kind = FieldKind::Event;
    static std::string name() { return "event"; }
    static void read(const SceneValue& v, AuthoredEvent& out, FieldContext& c) { out = c.event(v); }
    static void copy(const AuthoredEvent& from, AuthoredEvent& to, const CopyMap& map) {
        // Must come before the loop: this assignment brings over the source's targets, which the
        // loop then replaces one by one. Done afterwards, it would undo the remapping.
        to = from;
        for (AuthoredCall& call : to.calls) call.target = map.remap(call.target);
    }
};

template <class T, class A>
struct FieldCodec<std::vector<T, A>> {
    static constexpr FieldKind kind = FieldKind::List;
    // Built recursively, so a vector of vectors of int is called "list of list of int".
    static std::string name() { return "list of " + FieldCodec<T>::name(); }
    static void read(const SceneValue& v, std::vector<T, A>& out, FieldContext& c) {
        // Returns before clear(), so a value that is not an array leaves the previous list intact.
        if (!detail::expectArray(v, c)) return;
        // Authored lists replace the default instead of extending it: a default of three entries
        // and two authored ones give two, and an empty array gives an empty list.
        out.clear();
        out.reserve(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            // Lives for one iteration, so a problem in the third element is reported at index 2
            // and the next element starts from the list's own place.
            FieldPlace place(c, i);
            // Read into a local, since std::vector<bool> cannot hand out a bool&. An element that
            // fails to read is still appended, so positions match the file: an enum list with a
            // bad second name of three keeps three entries, the second being zero.
            T element{};
            FieldCodec<T>::read(v[i], element, c);
            out.push_back(std::move(element));
        }
    }
    static void copy(const std::vector<T, A>& from, std::vector<T, A>& to, const CopyMap& map) {
        // The two vectors must be different objects; copying a list onto itself would empty the
        // source here.
        to.clear();
        to.reserve(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) {
            const T source = from[i];
            T element{};
            // Goes through the element's codec instead of assigning, so links inside lists of
            // references, events or records are remapped too.
            FieldCodec<T>::copy(source, element, map);
            to.push_back(std::move(element));
        }
    }
};

/// Rows of a table (registered with addRecord), authored as objects with the row's fields.
template <class R>
requires detail::RecordMember<R>
struct FieldCodec<R> {
    static constexpr FieldKind kind = FieldKind::Record;
    static std::string name() { return "record"; }
    static void read(const SceneValue& v, R& out, FieldContext& c) {
        // The type is erased to a void pointer here, so the type_info passed must be that of the
        // object behind it.
        detail::readRecord(v, typeid(R), &out, c);
    }
    static void copy(const R& from, R& to, const CopyMap& map) {
        // Assigns the whole record first, so members that are not registered are carried over as
        // well. The remapping must follow, or this assignment would put the source's links back.
        to = from;
        detail::copyRecord(typeid(R), &from, &to, map);
    }
};

}  // namespace tenacts
