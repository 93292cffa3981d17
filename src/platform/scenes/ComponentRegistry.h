// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/scenes/ComponentType.h"
#include "platform/scenes/FieldCodec.h"
#include "platform/scenes/RecordBuilder.h"
#include "platform/scenes/TypeBuilder.h"

namespace tenacts {

/// Maps each component type name used in scene files to a factory, its authored fields and its bindable
/// operations; the same description drives loading, template copies and checking. Types are registered
/// at start-up, before any scene loads; registering a name again replaces it (scenes already prepared
/// keep the description they were checked against). Single-threaded.
class ComponentRegistry {
public:
    /// An empty registry (tests and tools use their own; the game uses shared()).
    ComponentRegistry();
    ~ComponentRegistry();
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    /// The registry the game's modules register into and the scene files are read with.
    static ComponentRegistry& shared();

    /// Registers component type T under `name` (the name scene files use, normally the class name).
    template <class T>
    TypeBuilder<T>& add(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "only components are registered");
        static_assert(std::is_default_constructible_v<T>, "scene components are made without arguments");
        auto builder = std::make_unique<TypeBuilder<T>>();
        TypeBuilder<T>& ref = *builder;
        ComponentType& type = *builder->type;
        type.name = std::move(name);
        type.type = std::type_index(typeid(T));
        type.make = [] { return std::unique_ptr<Component>(Component::make<T>()); };
        type.address = [](Component& c) -> void* { return static_cast<T*>(&c); };
        type.constAddress = [](const Component& c) -> const void* { return static_cast<const T*>(&c); };
        install(std::move(builder));
        return ref;
    }

    /// Names for an enum's values as scene files write them.
    template <class E>
    void addEnum(std::vector<std::pair<std::string, E>> values) {
        static_assert(std::is_enum_v<E>);
        EnumType type;
        type.type = std::type_index(typeid(E));
        for (auto& [valueName, value] : values)
            type.values.emplace_back(std::move(valueName), static_cast<long long>(value));
        enums_[type.type] = std::move(type);
        enumByAddress_.clear();
    }

    /// A row type for record fields (a sound table's rows): its fields, by name.
    template <class R>
    RecordBuilder<R>& addRecord(std::string name) {
        auto builder = std::make_unique<RecordBuilder<R>>();
        RecordBuilder<R>& ref = *builder;
        builder->type->name = std::move(name);
        builder->type->type = std::type_index(typeid(R));
        records_[builder->type->type] = std::move(builder);
        recordByAddress_.clear();
        return ref;
    }

    /// An asset kind referred to by name in scene files, e.g. addAssetKind<AudioClip>("clip", resolve):
    /// fields of type Ref<A> are then authored as the asset's name, resolved by `resolve` when a scene is
    /// prepared (null = unknown -> load error).
    template <class A>
    void addAssetKind(std::string kindName, std::function<A*(const std::string& name)> resolve) {
        static_assert(std::is_base_of_v<Object, A>,
                      "assets are referred to through Ref, so they are Objects");
        AssetKind kind;
        kind.name = std::move(kindName);
        kind.type = std::type_index(typeid(A));
        kind.resolve = [resolve = std::move(resolve)](const std::string& assetName) -> Object* {
            return resolve ? static_cast<Object*>(resolve(assetName)) : nullptr;
        };
        assets_[kind.type] = std::move(kind);
        assetByAddress_.clear();
    }

    /// Look-ups for the loader; null when not registered.
    std::shared_ptr<const ComponentType> find(std::string_view name) const;
    std::shared_ptr<const ComponentType> find(const std::type_info& type) const;
    /// The registered type of a live component (its most derived registered type), or null.
    const ComponentType* typeOf(const Component& component) const;
    const RecordType* record(const std::type_info& type) const;
    const EnumType* enumType(const std::type_info& type) const;
    const AssetKind* assetKind(const std::type_info& type) const;
    /// Every registered component type name, sorted (for messages that suggest one).
    std::vector<std::string> typeNames() const;

    /// Copies components for instantiate() from these descriptions; give it to Engine::setCopier.
    /// It lives as long as the registry.
    ComponentCopier& copier();

private:
    void install(std::unique_ptr<detail::TypeBuilderBase> builder);

    /// Names hashed as views, so that a look-up by a file's string makes no copy.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    std::map<std::string, std::unique_ptr<detail::TypeBuilderBase>, std::less<>> types_;
    /// The same as types_, for the loader's look-up of every component's type by name.
    std::unordered_map<std::string, std::shared_ptr<const ComponentType>, NameHash, std::equal_to<>> byName_;
    std::unordered_map<std::type_index, std::shared_ptr<const ComponentType>> byType_;
    std::unordered_map<std::type_index, std::unique_ptr<detail::RecordBuilderBase>> records_;
    std::unordered_map<std::type_index, EnumType> enums_;
    std::unordered_map<std::type_index, AssetKind> assets_;
    std::unique_ptr<ComponentCopier> copier_;
    // A std::type_index hashes the type's name on every look-up; the loader and the copier ask about the
    // same few types thousands of times, so each answer is also kept by the type_info's address (one
    // type, one answer, whichever of its type_info objects asks). Emptied whenever a table changes.
    mutable std::unordered_map<const std::type_info*, const ComponentType*> typeOfByAddress_;
    mutable std::unordered_map<const std::type_info*, const RecordType*> recordByAddress_;
    mutable std::unordered_map<const std::type_info*, const EnumType*> enumByAddress_;
    mutable std::unordered_map<const std::type_info*, const AssetKind*> assetByAddress_;
};

}  // namespace tenacts
