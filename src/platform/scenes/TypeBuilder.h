// SPDX-License-Identifier: MIT
#pragma once

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/scenes/AuthoredEvent.h"
#include "platform/scenes/ComponentType.h"
#include "platform/scenes/FieldCodec.h"

namespace tenacts {

namespace detail {

template <class A>
constexpr ArgumentKind argumentKindOf() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>)
        return ArgumentKind::Bool;
    else if constexpr (std::is_same_v<D, int>)
        return ArgumentKind::Int;
    else if constexpr (std::is_same_v<D, float>)
        return ArgumentKind::Float;
    else {
        static_assert(std::is_same_v<D, std::string>,
                      "an operation takes nothing, bool, int, float or string");
        return ArgumentKind::String;
    }
}

/// The argument as the operation's type; a sender's float reaches an int operation rounded, an int a
/// float one. Nothing when the kinds cannot meet.
template <class A>
std::optional<std::remove_cvref_t<A>> argumentAs(const AuthoredValue& value) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>) {
        if (const bool* b = std::get_if<bool>(&value)) return *b;
    } else if constexpr (std::is_same_v<D, int>) {
        if (const int* i = std::get_if<int>(&value)) return *i;
        if (const float* f = std::get_if<float>(&value)) return static_cast<int>(std::lround(*f));
        if (const bool* b = std::get_if<bool>(&value)) return *b ? 1 : 0;
    } else if constexpr (std::is_same_v<D, float>) {
        if (const float* f = std::get_if<float>(&value)) return *f;
        if (const int* i = std::get_if<int>(&value)) return static_cast<float>(*i);
    } else {
        if (const std::string* s = std::get_if<std::string>(&value)) return *s;
    }
    return std::nullopt;
}

/// Keeps the builders alive in the registry whatever their component type.
class TypeBuilderBase {
public:
    virtual ~TypeBuilderBase() = default;
    std::shared_ptr<ComponentType> type = std::make_shared<ComponentType>();
};

/// A field's name and kind, for a value of type V; the caller adds how it is read and copied.
template <class V>
FieldInfo fieldOfKind(std::string name) {
    FieldInfo info;
    info.name = std::move(name);
    info.kind = FieldCodec<V>::kind;
    info.kindName = FieldCodec<V>::name();
    return info;
}

/// Builds the FieldInfo of a member of `Owner` (a component or a record type).
template <class Owner, class M, class B>
FieldInfo memberField(std::string name, M B::*member) {
    FieldInfo info = fieldOfKind<M>(std::move(name));
    info.read = [member](const SceneValue& value, void* owner, FieldContext& context) {
        if (!owner) {
            M scratch{};
            FieldCodec<M>::read(value, scratch, context);
            return;
        }
        FieldCodec<M>::read(value, static_cast<Owner*>(owner)->*member, context);
    };
    info.copy = [member](const void* from, void* to, const CopyMap& map) {
        FieldCodec<M>::copy(static_cast<const Owner*>(from)->*member, static_cast<Owner*>(to)->*member, map);
    };
    return info;
}

}  // namespace detail

/// Describes component type T to the registry: its authored fields and bindable operations.
/// Used only while registering, before any scene is loaded.
template <class T>
class TypeBuilder final : public detail::TypeBuilderBase {
public:
    TypeBuilder() = default;

    /// An authored field; its kind follows from the member's type: bool, int, float, std::string,
    /// registered enums, Vec2, Vec3, Color, Quat (rotation), LayerMask, Ref<GameObject>, Ref<Transform>,
    /// Ref<C> (component C), TemplateRef, Ref<A> for asset kinds, std::vector of these, records,
    /// AuthoredEvent. Members of a base class of T are accepted too.
    template <class M, class B>
    TypeBuilder& field(std::string name, M B::*member) {
        static_assert(std::is_base_of_v<B, T>, "a field of the type or of one of its bases");
        static_assert(!std::is_function_v<M>, "a field is a data member; register methods as operations");
        type->fields.push_back(detail::memberField<T>(std::move(name), static_cast<M T::*>(member)));
        return *this;
    }

    /// An int or float field whose value must lie from `lowest` to `highest` (both included); a scene
    /// file with a value outside is refused with the range in the message.
    template <class M, class B>
    TypeBuilder& field(std::string name, M B::*member, M lowest, M highest) {
        static_assert(std::is_same_v<M, int> || std::is_same_v<M, float>,
                      "a range is for int and float fields");
        field(std::move(name), member);
        type->fields.back().read = [member, lowest, highest](const SceneValue& value, void* owner,
                                                             FieldContext& context) {
            M read{};
            FieldCodec<M>::read(value, read, context);
            if (!(read >= lowest && read <= highest)) {
                context.problem("must be from " + fmt::format("{}", lowest) + " to " +
                                fmt::format("{}", highest));
                return;
            }
            if (owner) static_cast<T*>(owner)->*member = read;
        };
        return *this;
    }

    /// An authored field behind a getter and a setter (a field whose changes must be told, such as a
    /// renderer's look). Like a data member: a value read is laid over what the getter gives (a record
    /// authored in part keeps the rest, as a template's copy expects), then handed to the setter.
    template <class G, class S, class BG, class BS>
    TypeBuilder& field(std::string name, G (BG::*get)() const, void (BS::*set)(S)) {
        static_assert(std::is_base_of_v<BG, T> && std::is_base_of_v<BS, T>,
                      "methods of the type or its bases");
        using V = std::remove_cvref_t<G>;
        FieldInfo info = detail::fieldOfKind<V>(std::move(name));
        info.read = [get, set](const SceneValue& value, void* owner, FieldContext& context) {
            if (!owner) {
                V scratch{};
                FieldCodec<V>::read(value, scratch, context);
                return;
            }
            T& target = *static_cast<T*>(owner);
            V current = (target.*get)();
            FieldCodec<V>::read(value, current, context);
            (target.*set)(std::move(current));
        };
        info.copy = [get, set](const void* from, void* to, const CopyMap& map) {
            T& target = *static_cast<T*>(to);
            V copied = (target.*get)();
            FieldCodec<V>::copy((static_cast<const T*>(from)->*get)(), copied, map);
            (target.*set)(std::move(copied));
        };
        type->fields.push_back(std::move(info));
        return *this;
    }

    /// A field set through a function (when setting it must do work), read through a getter.
    template <class G, class S, class BG, class BS>
    TypeBuilder& property(std::string name, G (BG::*get)() const, void (BS::*set)(S)) {
        static_assert(std::is_base_of_v<BG, T> && std::is_base_of_v<BS, T>,
                      "methods of the type or its bases");
        using V = std::remove_cvref_t<G>;
        FieldInfo info = detail::fieldOfKind<V>(std::move(name));
        info.read = [set](const SceneValue& value, void* owner, FieldContext& context) {
            V scratch{};
            FieldCodec<V>::read(value, scratch, context);
            if (owner) (static_cast<T*>(owner)->*set)(std::move(scratch));
        };
        info.copy = [get, set](const void* from, void* to, const CopyMap& map) {
            const V source = (static_cast<const T*>(from)->*get)();
            V copied{};
            FieldCodec<V>::copy(source, copied, map);
            (static_cast<T*>(to)->*set)(std::move(copied));
        };
        type->fields.push_back(std::move(info));
        return *this;
    }

    /// A bindable public operation: void(), void(bool), void(int), void(float), void(std::string) or
    /// void(const std::string&); a result is ignored. One name may be registered once per argument kind.
    template <class B, class R, class... A>
    TypeBuilder& operation(std::string name, R (B::*method)(A...)) {
        static_assert(std::is_base_of_v<B, T>, "an operation of the type or of one of its bases");
        static_assert(sizeof...(A) <= 1, "an operation takes at most one argument");
        addOperation<A...>(std::move(name),
                           [method](T& target, auto&&... args) { (target.*method)(args...); });
        return *this;
    }
    template <class B, class R, class... A>
    TypeBuilder& operation(std::string name, R (B::*method)(A...) const) {
        static_assert(std::is_base_of_v<B, T>, "an operation of the type or of one of its bases");
        static_assert(sizeof...(A) <= 1, "an operation takes at most one argument");
        addOperation<A...>(std::move(name),
                           [method](T& target, auto&&... args) { (target.*method)(args...); });
        return *this;
    }

    /// An authored field with no sensible default (a fall height that kills, a turning speed): a scene
    /// that leaves it unset is refused, with the file, object, component and field named.
    template <class M, class B>
    TypeBuilder& requiredField(std::string name, M B::*member) {
        field(std::move(name), member);
        type->fields.back().required = true;
        return *this;
    }

    /// A field (std::string or a list of them) naming a scene; scene files are checked against the scene
    /// list and the scene files there are.
    template <class M, class B>
    TypeBuilder& sceneField(std::string name, M B::*member) {
        static_assert(std::is_same_v<M, std::string> || std::is_same_v<M, std::vector<std::string>>,
                      "a scene is named by a string");
        field(std::move(name), member);
        type->fields.back().sceneName = true;
        return *this;
    }

    /// An operation whose string argument names a scene; bindings to it are checked like sceneField.
    template <class B, class A>
    TypeBuilder& sceneOperation(std::string name, void (B::*method)(A)) {
        static_assert(std::is_same_v<std::remove_cvref_t<A>, std::string>, "a scene is named by a string");
        operation(std::move(name), method);
        type->operations.back().sceneName = true;
        return *this;
    }

private:
    template <class... A, class Call>
    void addOperation(std::string name, Call call) {
        OperationInfo info;
        info.name = std::move(name);
        if constexpr (sizeof...(A) == 0) {
            info.argument = ArgumentKind::None;
            info.invoke = [call](Object& target, const AuthoredValue&) {
                if (auto* t = dynamic_cast<T*>(&target)) call(*t);
            };
        } else {
            info.argument = detail::argumentKindOf<A...>();
            info.invoke = [call, opName = info.name](Object& target, const AuthoredValue& argument) {
                auto* t = dynamic_cast<T*>(&target);
                if (!t) return;
                auto converted = detail::argumentAs<A...>(argument);
                if (!converted) {
                    Log::write("authored call " + opName + ": the argument is of the wrong kind; skipped");
                    return;
                }
                call(*t, *converted);
            };
        }
        type->operations.push_back(std::move(info));
    }
};

}  // namespace tenacts
