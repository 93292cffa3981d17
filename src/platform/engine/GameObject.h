// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace tenacts {

class Engine;

/// A thing in a scene: a name, a tag, a physics layer, an active switch, a Transform and components.
/// Owned by the Engine; make one with GameObject::create, remove it with destroy().
class GameObject final : public Object {
public:
    /// Creates an active object at the origin in the running scene. Its components get onCreate and
    /// onEnable as they are added (or, inside an ObjectBatch, when the batch closes).
    static GameObject& create(std::string name = "GameObject");
    ~GameObject() override;

    /// The engine that owns it.
    Engine& engine() const { return *engine_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    /// Physics layer index (0 to 31).
    int layer() const { return layer_; }
    void setLayer(int layer) {
        if (layer == layer_) return;
        layer_ = static_cast<std::int16_t>(layer);
        ++layerRevision_;
    }
    /// Counts layer changes of every object: while it stands, no object's layer has changed.
    static std::uint32_t layerRevision() { return layerRevision_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    /// Its own switch and every ancestor's.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Shows or hides the object and its children. Hiding calls onDisable and ends the routines of
    /// every component below; showing calls onCreate (the first time) and onEnable.
    void setActive(bool active);

    /// True once destroy() has been asked for it (it goes at the end of the frame, or after its delay).
    bool isDestroying() const { return destroyAsked_ || destroying_; }
    /// Keeps this object (it must be a root) and its children when another scene loads.
    void keepAcrossLoads();
    bool keptAcrossLoads() const { return keptAcrossLoads_; }

    /// Adds a component; its onCreate and onEnable run before this returns when the object is active.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = Component::make<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    /// Adds a component made elsewhere (the scene loader's factories). One not made by Component::make is
    /// visited for every moment.
    Component& addComponent(std::unique_ptr<Component> component) { return attach(std::move(component)); }

    /// The first component of type T on this object, or null.
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) found.push_back(t);
        }
        return found;
    }
    /// On this object, then its parent, then further ancestors. Inactive ones are skipped unless asked.
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            const GameObject& go = t->gameObject();
            if (!includeInactive && !go.activeInHierarchy()) continue;
            if (T* found = go.getComponent<T>()) return found;
        }
        return nullptr;
    }
    /// On the parent and further ancestors only.
    template <class T>
    T* getComponentInAncestors(bool includeInactive = false) const {
        const Transform* p = transform_.parent();
        return p ? p->gameObject().getComponentInParent<T>(includeInactive) : nullptr;
    }
    /// On this object, then its children, depth first. Inactive ones are skipped unless asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* found = getComponent<T>()) return found;
        for (const Transform* c : transform_.children()) {
            if (T* found = c->gameObject().getComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        collectInChildren(found, includeInactive);
        return found;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// Changes whenever a component is added or starts being destroyed (ComponentLink re-resolves then).
    std::uint32_t componentRevision() const { return componentRevision_; }
    /// Counts those changes on every object: while it stands, no object's components have changed.
    static std::uint32_t anyComponentRevision() { return anyComponentRevision_; }
    /// Whether some component here, enabled or not, overrides `moment`: if none does, a message for it
    /// need not look at the components at all.
    bool mayHear(Moment moment) const { return (heardMoments_ & static_cast<std::uint8_t>(moment)) != 0; }

    /// The first active object with that name or tag in the running world, or null.
    static GameObject* find(std::string_view name);
    static GameObject* findWithTag(std::string_view tag);
    static std::vector<GameObject*> findAllWithTag(std::string_view tag);

private:
    friend class Engine;
    friend class ObjectBatch;
    friend class Transform;
    GameObject(Engine& engine, std::string name);

    Component& attach(std::unique_ptr<Component> component);
    void onParentChanged();
    /// A component was added or started being destroyed: the links to this object's components look again.
    void componentsChanged() {
        ++componentRevision_;
        ++anyComponentRevision_;
    }
    /// A component left components_: the moments heard are those of the ones that stay.
    void recountHeardMoments();
    void refreshActive();
    template <class T>
    void collectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : getComponents<T>()) found.push_back(t);
        for (const Transform* c : transform_.children())
            c->gameObject().collectInChildren(found, includeInactive);
    }

    // What a physics step reads of every moving piece first, on the object's first lines (it starts on
    // one, see BlockPool): the transform, the layer, the moments heard and the component revision. The
    // trigger pass reads the layer, so a message to an object that hears nothing costs no further line.
    Transform transform_;
    std::int16_t layer_ = 0;         // 0 to 31; narrow to leave room for the moments beside it
    std::uint8_t heardMoments_ = 0;  // the union of every component's moments (in components_)
    inline static std::uint32_t layerRevision_ = 0;
    std::uint32_t componentRevision_ = 1;
    inline static std::uint32_t anyComponentRevision_ = 1;  // links start at 0
    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyAsked_ = false;
    bool destroying_ = false;
    bool keptAcrossLoads_ = false;
    bool inBatch_ = false;
    unsigned sceneGeneration_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
};

/// Shows or hides a linked object; nothing when the link is empty or its object is gone.
inline void setActiveIfLinked(const Ref<GameObject>& target, bool active) {
    if (GameObject* o = target.get()) o->setActive(active);
}

}  // namespace tenacts
