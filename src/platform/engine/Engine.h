// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quat.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Vec3.h"

namespace tenacts {

/// Steps the world's physics; the physics module provides it. Called from the frame loop only.
class PhysicsStepper {
public:
    virtual ~PhysicsStepper() = default;
    /// Advances by `seconds` and delivers the step's trigger and collision messages.
    virtual void step(float seconds) = 0;
};

/// Maps originals to their copies while a template is copied, so links inside the copy point into it.
class CopyMap {
public:
    void add(const Object& original, Object& copy) { map_[&original] = &copy; }
    /// The copy of `original` if it was copied, else `original` itself (links out of the copy stay).
    Object* find(const Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? const_cast<Object*>(original) : it->second;
    }
    template <class T>
    Ref<T> remap(const Ref<T>& ref) const {
        T* target = ref.get();
        if (!target) return {};
        return Ref<T>(dynamic_cast<T*>(find(static_cast<const Object*>(target))));
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

/// Copies components for instantiate(); the scene registry provides it (it knows every field).
class ComponentCopier {
public:
    virtual ~ComponentCopier() = default;
    /// A new component of the same type as `original` added to `target` (fields not yet copied), or null.
    virtual Component* create(const Component& original, GameObject& target) = 0;
    /// Copies the authored fields, remapping links through `map`.
    virtual void copyFields(const Component& original, Component& copy, const CopyMap& map) = 0;
};

/// While one lives, objects made in the running engine wait to get onCreate and onEnable until it is
/// closed, so that a scene's or a copy's objects can all be made and linked first.
class ObjectBatch {
public:
    ObjectBatch();
    ~ObjectBatch();
    ObjectBatch(const ObjectBatch&) = delete;
    ObjectBatch& operator=(const ObjectBatch&) = delete;
};

/// Owns the objects and runs the frame loop. One engine is current at a time (the front end's, or a
/// test's); the static helpers (Time, SceneManager, GameObject::create, destroy) use the current one.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine; there must be one.
    static Engine& current();
    static Engine* currentOrNull();

    /// One frame of `dt` unscaled seconds, in the order documented in the design notes:
    /// physics steps, starts, updates, timed routines, late updates, drawing, end-of-frame routines,
    /// destruction and scene loads.
    void step(float dt);

    /// Physics step length in seconds and the most steps one frame may take (the rest is dropped so a
    /// slow frame cannot snowball).
    float fixedStep = 0.02f;
    int maxPhysicsStepsPerFrame = 5;

    void setPhysics(std::unique_ptr<PhysicsStepper> physics) { physics_ = std::move(physics); }
    PhysicsStepper* physics() const { return physics_.get(); }
    void setCopier(ComponentCopier* copier) { copier_ = copier; }
    /// Drawing, called between late update and the end of the frame (front ends only).
    void setRenderer(std::function<void()> render) { render_ = std::move(render); }

    SceneManager& scenes() { return scenes_; }
    const SceneManager& scenes() const { return scenes_; }
    RoutineScheduler& routines() { return routines_; }

    /// Every object, in creation order (including ones being destroyed this frame).
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    /// Every component of type T on active objects, in creation order.
    template <class T>
    std::vector<T*> findAll() const {
        std::vector<T*> found;
        if constexpr (std::is_base_of_v<Component, T>) {
            for (T* t : everyOf<T>()) {
                if (listed(*t)) found.push_back(t);
            }
        } else {
            for (Component* c : components_) {
                auto* t = dynamic_cast<T*>(c);
                if (t && listed(*c)) found.push_back(t);
            }
        }
        return found;
    }
    /// The first component findAll would list, without building the list (per-frame checks).
    template <class T>
    T* findFirst() const {
        if constexpr (std::is_base_of_v<Component, T>) {
            for (T* t : everyOf<T>()) {
                if (listed(*t)) return t;
            }
        } else {
            for (Component* c : components_) {
                auto* t = dynamic_cast<T*>(c);
                if (t && listed(*c)) return t;
            }
        }
        return nullptr;
    }
    /// Every registered component of type T, in creation order, whatever its object's state (findAll
    /// is this filtered by listed()). Worked out again only when the component set changes, so a
    /// frame's searches cost no type tests; valid until a component is added or purged.
    template <class T>
    requires std::is_base_of_v<Component, T>
    const std::vector<T*>& everyOf() const {
        const std::size_t slot = typeSlot<T>();
        if (typed_.size() <= slot) typed_.resize(slot + 1);
        std::unique_ptr<TypedListBase>& held = typed_[slot];
        if (!held) held = std::make_unique<TypedList<T>>();
        auto& list = static_cast<TypedList<T>&>(*held);
        if (list.stamp != componentSetStamp_) {
            list.stamp = componentSetStamp_;
            list.items.clear();
            for (Component* c : components_) {
                if (auto* t = dynamic_cast<T*>(c)) list.items.push_back(t);
            }
        }
        return list.items;
    }
    /// Whether findAll lists `c`: not being destroyed, on an active object.
    static bool listed(const Component& c) { return !c.destroying_ && c.gameObject().activeInHierarchy(); }
    /// Every registered component (destroyed ones until the end of their frame), in creation order:
    /// what findAll filters.
    const std::vector<Component*>& components() const { return components_; }
    /// Changes whenever components() gains or loses an entry, and never repeats across engines, so a
    /// list drawn from components() stays valid while the stamp is the same.
    std::uint64_t componentSetStamp() const { return componentSetStamp_; }

    /// Clock state read by Time.
    float deltaTime() const { return inPhysicsStep_ ? fixedStep : dt_ * timeScale_; }
    float unscaledDeltaTime() const { return dt_; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0.0f ? 0.0f : s; }
    std::uint64_t frameCount() const { return frame_; }
    std::uint64_t physicsStepCount() const { return physicsSteps_; }
    /// True while physics messages are being delivered.
    bool inPhysicsStep() const { return inPhysicsStep_; }

    // Object life; the public forms are GameObject::create, instantiate and destroy.
    GameObject& createObject(std::string name);
    void destroyLater(Object& target, float delay);
    GameObject& copy(const GameObject& original, std::optional<Vec3> position, std::optional<Quat> rotation,
                     Transform* parent);
    /// Destroys every object not kept across loads, at once (scene loads).
    void destroySceneObjects();
    /// Destroys every object, kept ones too, at once (shutting down).
    void clear();
    unsigned sceneGeneration() const { return sceneGeneration_; }
    void beginSceneGeneration() { ++sceneGeneration_; }

private:
    friend class GameObject;
    friend class Component;
    friend class ObjectBatch;

    struct PendingDestroy {
        Ref<Object> target;
        double dueTime;
    };

    // everyOf's lists, one slot per component type asked for.
    struct TypedListBase {
        virtual ~TypedListBase() = default;
        std::uint64_t stamp = 0;
    };
    template <class T>
    struct TypedList final : TypedListBase {
        std::vector<T*> items;
    };
    static std::size_t nextTypeSlot();
    template <class T>
    static std::size_t typeSlot() {
        static const std::size_t slot = nextTypeSlot();
        return slot;
    }

    void registerComponent(Component& c);
    /// Brings every component of `objects` (and their children) in line with their switches:
    /// onCreate for all first, then onEnable.
    void refresh(const std::vector<GameObject*>& objects);
    void refreshSubtree(GameObject& root);
    void setLive(Component& c, bool live);
    /// Brings c's entries in updatersDue_ / lateUpdatersDue_ in line with its live and started flags.
    void noteDue(const Component& c);
    void runStarts();
    void flushDestroyed();
    void destroyNow(GameObject& root);
    void destroyComponentNow(Component& c);
    void purgeDeleted();
    /// Removes the destroyed components from a moment's list and its due flags, renumbering the rest.
    static void dropGone(std::vector<Component*>& list, std::vector<std::uint8_t>& due,
                         std::uint32_t Component::*slot);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order; destroyed ones are dropped at the purge
    // The components whose type overrides onUpdate / onLateUpdate, in creation order (decided when each
    // is registered), so that a frame visits only those; beside each, whether it is live and started,
    // kept as those change, so that the loops skip the waiting ones without reaching into them.
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<std::uint8_t> updatersDue_;
    std::vector<std::uint8_t> lateUpdatersDue_;
    std::vector<Component*> startsDue_;       // runStarts' working list (kept for its capacity)
    std::vector<PendingDestroy> destroyDue_;  // flushDestroyed's working lists, likewise
    std::vector<PendingDestroy> destroyLater_;
    std::vector<std::unique_ptr<Component>>
        componentGraveyard_;  // removed from their objects, deleted at the purge
    std::vector<Component*> starts_;
    bool startsReady_ = false;  // starts_ may hold a live component
    std::vector<PendingDestroy> pendingDestroy_;
    std::vector<GameObject*> batched_;
    int batchDepth_ = 0;
    bool needsPurge_ = false;
    std::uint64_t componentSetStamp_ = 0;
    mutable std::vector<std::unique_ptr<TypedListBase>> typed_;

    std::unique_ptr<PhysicsStepper> physics_;
    ComponentCopier* copier_ = nullptr;
    std::function<void()> render_;
    RoutineScheduler routines_;
    SceneManager scenes_{*this};

    float dt_ = 0.0f;
    float timeScale_ = 1.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    float physicsAccumulator_ = 0.0f;
    std::uint64_t frame_ = 0;
    std::uint64_t physicsSteps_ = 0;
    unsigned sceneGeneration_ = 1;
    bool inPhysicsStep_ = false;
    Engine* previous_ = nullptr;
};

/// Copies a template object (a template file's object or an inactive scene object) with its children;
/// links inside the copy point into the copy. The copy is active and its onCreate and onEnable have
/// run when this returns; its onStart comes before its first onUpdate.
GameObject& instantiate(const GameObject& original);
GameObject& instantiate(const GameObject& original, Vec3 position, Quat rotation);
GameObject& instantiate(const GameObject& original, Transform& parent);

/// Destroys an object (with its children) or a component at the end of this frame, or `delaySeconds`
/// of game time later. Refs to it read null from then on.
void destroy(GameObject& object, float delaySeconds = 0.0f);
void destroy(Component& component, float delaySeconds = 0.0f);

}  // namespace tenacts
