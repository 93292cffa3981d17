// SPDX-License-Identifier: MIT
#include "platform/scenes/ComponentRegistry.h"

#include <algorithm>
#include <exception>

#include "platform/engine/Log.h"

namespace tenacts {

namespace {

/// Copies components through the registry's descriptions.
class RegistryCopier final : public ComponentCopier {
public:
    explicit RegistryCopier(ComponentRegistry& registry) : registry_(registry) {}

    Component* create(const Component& original, GameObject& target) override {
        const ComponentType* type = registry_.typeOf(original);
        // A component whose exact type is not registered has no factory, so nothing is added to
        // the target.
        if (!type) return nullptr;
        return &target.addComponent(type->make());
    }

    void copyFields(const Component& original, Component& copy, const CopyMap& map) override {
        const ComponentType* type = registry_.typeOf(original);
        // Both addresses below are used with one description's field copiers, so original and copy
        // must be of the same registered type. Otherwise a copier would treat the memory of one
        // type as another.
        if (!type || (typeid(copy) != typeid(original) && registry_.typeOf(copy) != type)) return;
        const void* from = type->constAddress(original);
        void* to = type->address(copy);
        // A field's copier gets no registry argument. The scope publishes this one for
        // copyRecord(), so that records nested in the fields are described by the same registry as
        // the component.
        detail::CopyRegistryScope scope(registry_);
        for (const FieldInfo& field : type->fields) field.copy(from, to, map);
    }

private:
    ComponentRegistry& registry_;
};

}  // namespace

namespace detail {

namespace {
// Null while no scope is alive; copyRecord() then falls back to the shared registry. It is a plain
// global, so copying must stay on one thread.
ComponentRegistry* copyRegistry = nullptr;
}

// The previous registry is saved and put back by the destructor, so scopes may nest but must end
// in reverse order.
CopyRegistryScope::CopyRegistryScope(ComponentRegistry& registry) : previous_(copyRegistry) {
    copyRegistry = &registry;
}
CopyRegistryScope::~CopyRegistryScope() {
    copyRegistry = previous_;
}

// Copies field by field; `from` and `to` are the addresses of whole records of `type`. With an
// unregistered type the destination is left as it was.
void copyRecord(const std::type_info& type, const void* from, void* to, const CopyMap& map) {
    ComponentRegistry& registry = copyRegistry ? *copyRegistry : ComponentRegistry::shared();
    const RecordType* record = registry.record(type);
    if (!record) return;
    for (const FieldInfo& field : record->fields) field.copy(from, to, map);
}

}  // namespace detail

std::string_view argumentKindName(ArgumentKind kind) {
    switch (kind) {
        case ArgumentKind::None:
            return "nothing";
        case ArgumentKind::Bool:
            return "bool";
        case ArgumentKind::Int:
            return "int";
        case ArgumentKind::Float:
            return "float";
        case ArgumentKind::String:
            return "string";
    }
    return "?";
}

// A linear search in which the first match wins. The pointer leads into `fields`, so adding a
// field may invalidate it.
const FieldInfo* ComponentType::field(std::string_view fieldName) const {
    for (const FieldInfo& f : fields) {
        if (f.name == fieldName) return &f;
    }
    return nullptr;
}

std::vector<const OperationInfo*> ComponentType::operationsNamed(std::string_view operationName) const {
    std::vector<const OperationInfo*> found;
    for (const OperationInfo& op : operations) {
        if (op.name == operationName) found.push_back(&op);
    }
    return found;
}

// The exact type is compared first, as that needs no instance; only other types are put to the
// test through the probe. The probe is created inside a const method, so even this query must stay
// on one thread. After a failed creation it stays empty and the next call tries again.
bool ComponentType::satisfies(const ComponentTest& test) const {
    if (!test.accepts) return false;
    if (test.type && *test.type == type) return true;
    // A detached instance answers "is it one of those?" before any object exists; components do no
    // work until attached, so making one is harmless.
    if (!probe_ && make) {
        try {
            probe_ = make();
        } catch (const std::exception&) {
            return false;  // a type that cannot be made is no match; its own use will say why
        }
    }
    return probe_ && test.accepts(*probe_);
}

const FieldInfo* RecordType::field(std::string_view fieldName) const {
    for (const FieldInfo& f : fields) {
        if (f.name == fieldName) return &f;
    }
    return nullptr;
}

// The copier receives a registry that is still being constructed, so its constructor may only
// store the reference.
ComponentRegistry::ComponentRegistry() : copier_(std::make_unique<RegistryCopier>(*this)) {}
ComponentRegistry::~ComponentRegistry() = default;

// Created on the first call, so a static initialiser in another source file can already register
// into it.
ComponentRegistry& ComponentRegistry::shared() {
    static ComponentRegistry registry;
    return registry;
}

// Files the builder under its name and its C++ type. The indexes share the builder's description
// rather than copy it, so what is added to that description later shows up in them. Replacing a
// name destroys the old builder, and references to it from an earlier add() dangle.
void ComponentRegistry::install(std::unique_ptr<detail::TypeBuilderBase> builder) {
    const std::shared_ptr<const ComponentType> type = builder->type;
    auto existing = types_.find(type->name);
    if (existing != types_.end()) {
        // Registering again replaces the description; drop the old type's index entry if it is ours.
        const auto old = byType_.find(existing->second->type->type);
        // Two names may describe one C++ type, and the index then holds the later one. If A and
        // then B were registered for the same type, replacing A must not remove B's entry.
        if (old != byType_.end() && old->second == existing->second->type) byType_.erase(old);
        existing->second = std::move(builder);
    } else {
        types_.emplace(type->name, std::move(builder));
    }
    byType_[type->type] = type;
    byName_[type->name] = type;
    // Kept answers are raw pointers, possibly into the description just released, and a kept null
    // would hide the type just added.
    typeOfByAddress_.clear();
}

std::shared_ptr<const ComponentType> ComponentRegistry::find(std::string_view name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

std::shared_ptr<const ComponentType> ComponentRegistry::find(const std::type_info& type) const {
    const auto it = byType_.find(std::type_index(type));
    return it == byType_.end() ? nullptr : it->second;
}

namespace {

/// The answer kept for this very type_info object, else `find` (by the type's name) kept for next time.
template <class T, class Find>
const T* byAddress(std::unordered_map<const std::type_info*, const T*>& kept, const std::type_info& type,
                   const Find& find) {
    // Null answers are kept too, so an unregistered type costs the slower look-up only once per
    // type_info object. This is why each registration has to empty its table.
    const auto hit = kept.find(&type);
    if (hit != kept.end()) return hit->second;
    const T* found = find();
    kept.emplace(&type, found);
    return found;
}

}  // namespace

// Uses the dynamic type of the component and looks for exactly that one. Base classes are not
// tried, so an unregistered subclass of a registered type gives null.
const ComponentType* ComponentRegistry::typeOf(const Component& component) const {
    const std::type_info& type = typeid(component);
    return byAddress(typeOfByAddress_, type, [&]() -> const ComponentType* {
        const auto it = byType_.find(std::type_index(type));
        return it == byType_.end() ? nullptr : it->second.get();
    });
}

const RecordType* ComponentRegistry::record(const std::type_info& type) const {
    return byAddress(recordByAddress_, type, [&]() -> const RecordType* {
        const auto it = records_.find(std::type_index(type));
        return it == records_.end() ? nullptr : it->second->type.get();
    });
}

const EnumType* ComponentRegistry::enumType(const std::type_info& type) const {
    return byAddress(enumByAddress_, type, [&]() -> const EnumType* {
        // The result points into the map's node, which later insertions do not move.
        const auto it = enums_.find(std::type_index(type));
        return it == enums_.end() ? nullptr : &it->second;
    });
}

const AssetKind* ComponentRegistry::assetKind(const std::type_info& type) const {
    return byAddress(assetByAddress_, type, [&]() -> const AssetKind* {
        const auto it = assets_.find(std::type_index(type));
        return it == assets_.end() ? nullptr : &it->second;
    });
}

std::vector<std::string> ComponentRegistry::typeNames() const {
    std::vector<std::string> names;
    names.reserve(types_.size());
    // types_ is an ordered map, so the names come out sorted without further work.
    for (const auto& [name, builder] : types_) names.push_back(name);
    return names;
}

ComponentCopier& ComponentRegistry::copier() {
    return *copier_;
}

}  // namespace tenacts
