// SPDX-License-Identifier: MIT
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/Log.h"

namespace tenacts {
namespace {

Engine* currentEngine = nullptr;

/// One counter for every engine, so that no two engines' component sets ever share a stamp.
std::uint64_t nextComponentSetStamp() {
    static std::uint64_t last = 0;
    return ++last;
}

void collectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* c : root.transform().children()) collectSubtree(c->gameObject(), out);
}

}  // namespace

std::size_t Engine::nextTypeSlot() {
    static std::size_t next = 0;
    return next++;
}

Engine::Engine() : componentSetStamp_(nextComponentSetStamp()), previous_(currentEngine) {
    currentEngine = this;
}

Engine::~Engine() {
    clear();
    currentEngine = previous_;
}

void Engine::clear() {
    // As a scene change would, so components see onDisable and onDestroy.
    for (auto& o : objects_) {
        if (o) o->keptAcrossLoads_ = false;
    }
    destroySceneObjects();
}

Engine& Engine::current() {
    assert(currentEngine && "no engine is running");
    return *currentEngine;
}

Engine* Engine::currentOrNull() {
    return currentEngine;
}

void Engine::step(float dt) {
    dt_ = dt < 0.0f ? 0.0f : dt;
    const float scaled = dt_ * timeScale_;
    time_ += scaled;
    unscaledTime_ += dt_;
    ++frame_;
    routines_.beginFrame(frame_);

    // 1. Physics steps that are due, each followed by its messages and the routines waiting for it.
    physicsAccumulator_ += scaled;
    int steps = 0;
    while (physicsAccumulator_ >= fixedStep && steps < maxPhysicsStepsPerFrame) {
        physicsAccumulator_ -= fixedStep;
        ++physicsSteps_;
        inPhysicsStep_ = true;
        if (physics_) physics_->step(fixedStep);
        routines_.resumePhysicsStep();
        inPhysicsStep_ = false;
        ++steps;
    }
    if (steps == maxPhysicsStepsPerFrame) physicsAccumulator_ = std::min(physicsAccumulator_, fixedStep);

    // 2. First frames.
    runStarts();

    // 3. Updates, in creation order; components added meanwhile wait for their onStart.
    for (size_t i = 0, n = updaters_.size(); i < n; ++i) {
        if (updatersDue_[i]) updaters_[i]->onUpdate();
    }

    // 4. Routines waiting for time or the next frame.
    routines_.resumeTimed(time_);

    // 5. Late updates.
    for (size_t i = 0, n = lateUpdaters_.size(); i < n; ++i) {
        if (lateUpdatersDue_[i]) lateUpdaters_[i]->onLateUpdate();
    }

    // 6. Drawing.
    if (render_) render_();

    // 7. Routines waiting for the end of the frame.
    routines_.resumeEndOfFrame();

    // 8. Deferred destruction, then a pending scene load.
    flushDestroyed();
    scenes_.performPendingLoad();
    purgeDeleted();
}

void Engine::runStarts() {
    // Components waiting on a hidden object stay queued frame after frame; only a new entry or one of
    // them coming to life can give this pass something to start.
    if (!startsReady_) return;
    startsReady_ = false;
    startsDue_.clear();
    startsDue_.swap(starts_);
    // By index: an onStart that makes components queues them in starts_, not here.
    for (std::size_t i = 0; i < startsDue_.size(); ++i) {
        Component* c = startsDue_[i];
        if (!c) continue;
        if (!c->live_) {
            starts_.push_back(c);  // starts when it is first enabled
            continue;
        }
        c->startQueued_ = false;
        c->started_ = true;
        noteDue(*c);
        c->onStart();
    }
}

GameObject& Engine::createObject(std::string name) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    GameObject& go = *objects_.back();
    go.sceneGeneration_ = sceneGeneration_;
    if (batchDepth_ > 0) {
        go.inBatch_ = true;
        batched_.push_back(&go);
    }
    return go;
}

void Engine::registerComponent(Component& c) {
    components_.push_back(&c);
    componentSetStamp_ = nextComponentSetStamp();
    if (c.overrides(Moment::Update)) {
        c.updateSlot_ = static_cast<std::uint32_t>(updaters_.size());
        updaters_.push_back(&c);
        updatersDue_.push_back(0);
    }
    if (c.overrides(Moment::LateUpdate)) {
        c.lateUpdateSlot_ = static_cast<std::uint32_t>(lateUpdaters_.size());
        lateUpdaters_.push_back(&c);
        lateUpdatersDue_.push_back(0);
    }
    if (batchDepth_ > 0) {
        // The batch brings it to life when it closes.
        GameObject& go = c.gameObject();
        if (!go.inBatch_) {
            go.inBatch_ = true;
            batched_.push_back(&go);
        }
        return;
    }
    refresh({&c.gameObject()});
}

void Engine::noteDue(const Component& c) {
    const std::uint8_t due = c.live_ && c.started_ ? 1 : 0;
    if (c.updateSlot_ != Component::kNotListed) updatersDue_[c.updateSlot_] = due;
    if (c.lateUpdateSlot_ != Component::kNotListed) lateUpdatersDue_[c.lateUpdateSlot_] = due;
}

void Engine::setLive(Component& c, bool live) {
    if (c.live_ == live) return;
    c.live_ = live;
    noteDue(c);
    if (live) {
        c.onEnable();
        if (!c.started_) startsReady_ = true;  // queued now, or already waiting in starts_
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            starts_.push_back(&c);
        }
    } else {
        c.onDisable();
    }
}

void Engine::refresh(const std::vector<GameObject*>& objects) {
    // onCreate for every component first, so that onEnable can rely on every sibling being set up.
    for (size_t i = 0; i < objects.size(); ++i) {
        GameObject* go = objects[i];
        if (!go->activeInHierarchy_ || go->destroying_) continue;
        for (size_t k = 0; k < go->components_.size(); ++k) {
            Component& c = *go->components_[k];
            if (c.created_ || c.destroying_) continue;
            c.created_ = true;
            c.onCreate();
        }
    }
    for (GameObject* go : objects) {
        for (size_t k = 0; k < go->components_.size(); ++k) {
            Component& c = *go->components_[k];
            const bool shouldLive = c.created_ && c.enabled_ && go->activeInHierarchy_ && !c.destroying_;
            if (!shouldLive && c.live_) {
                setLive(c, false);
            } else if (shouldLive && !c.live_) {
                setLive(c, true);
            }
        }
        if (!go->activeInHierarchy_) {
            // Hidden objects keep no routines.
            for (auto& c : go->components_) c->stopAllRoutines();
        }
    }
}

void Engine::refreshSubtree(GameObject& root) {
    if (batchDepth_ > 0) return;
    std::vector<GameObject*> subtree;
    collectSubtree(root, subtree);
    refresh(subtree);
}

void Engine::destroyLater(Object& target, float delay) {
    if (auto* go = dynamic_cast<GameObject*>(&target)) {
        if (go->destroyAsked_) return;
        go->destroyAsked_ = true;
    } else if (auto* c = dynamic_cast<Component*>(&target)) {
        if (c->destroying_) return;
    }
    pendingDestroy_.push_back({Ref<Object>(&target), time_ + std::max(0.0f, delay)});
}

void Engine::flushDestroyed() {
    if (pendingDestroy_.empty()) return;
    destroyDue_.clear();
    destroyLater_.clear();
    for (auto& p : pendingDestroy_)
        (p.dueTime <= time_ ? destroyDue_ : destroyLater_).push_back(std::move(p));
    pendingDestroy_.swap(destroyLater_);
    destroyLater_.clear();
    // By index: a component's onDestroy may ask for more destruction, which joins pendingDestroy_.
    for (std::size_t i = 0; i < destroyDue_.size(); ++i) {
        PendingDestroy& p = destroyDue_[i];
        Object* target = p.target.get();
        if (!target) continue;
        if (auto* go = dynamic_cast<GameObject*>(target)) {
            destroyNow(*go);
        } else if (auto* c = dynamic_cast<Component*>(target)) {
            destroyComponentNow(*c);
        }
    }
}

void Engine::destroyComponentNow(Component& c) {
    if (c.destroying_) return;
    c.destroying_ = true;
    c.owner_->componentsChanged();
    c.stopAllRoutines();
    setLive(c, false);
    if (c.created_) c.onDestroy();
    // Kept alive until the purge at the end of the frame, so lists that still point at it stay valid.
    auto& list = c.owner_->components_;
    const auto it = std::find_if(list.begin(), list.end(), [&c](const auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        componentGraveyard_.push_back(std::move(*it));
        list.erase(it);
        c.owner_->recountHeardMoments();
    }
    needsPurge_ = true;
}

void Engine::destroyNow(GameObject& root) {
    if (root.destroying_) return;
    std::vector<GameObject*> subtree;
    collectSubtree(root, subtree);
    for (GameObject* go : subtree) go->destroying_ = true;
    // Leave first (onDisable everywhere), then go (onDestroy), so no component sees a half-gone sibling.
    for (GameObject* go : subtree) {
        for (auto& c : go->components_) {
            c->stopAllRoutines();
            setLive(*c, false);
        }
    }
    for (GameObject* go : subtree) {
        for (auto& c : go->components_) {
            c->destroying_ = true;
            go->componentsChanged();  // it leaves getComponent's sight: links look again
            if (c->created_) c->onDestroy();
        }
    }
    root.transform().setParent(nullptr, false);
    if (batchDepth_ > 0) {
        std::erase_if(batched_, [](GameObject* go) { return go->destroying_; });
    }
    // The objects themselves go in purgeDeleted, all at once: one pass however many were destroyed.
    needsPurge_ = true;
}

void Engine::dropGone(std::vector<Component*>& list, std::vector<std::uint8_t>& due,
                      std::uint32_t Component::*slot) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (c == nullptr || c->destroying_) continue;
        list[kept] = c;
        due[kept] = due[i];
        c->*slot = static_cast<std::uint32_t>(kept);
        ++kept;
    }
    list.resize(kept);
    due.resize(kept);
}

void Engine::purgeDeleted() {
    if (!needsPurge_) return;
    needsPurge_ = false;
    auto gone = [](const Component* c) { return c == nullptr || c->destroying_; };
    if (std::erase_if(components_, gone) > 0) componentSetStamp_ = nextComponentSetStamp();
    dropGone(updaters_, updatersDue_, &Component::updateSlot_);
    dropGone(lateUpdaters_, lateUpdatersDue_, &Component::lateUpdateSlot_);
    std::erase_if(starts_, gone);
    std::erase_if(objects_, [](const auto& p) { return p->destroying_; });
    componentGraveyard_.clear();
}

void Engine::destroySceneObjects() {
    std::vector<GameObject*> roots;
    for (auto& o : objects_) {
        if (o && !o->transform().parent() && !o->keptAcrossLoads_) roots.push_back(o.get());
    }
    for (GameObject* r : roots) destroyNow(*r);
    std::erase_if(pendingDestroy_, [](const PendingDestroy& p) { return !p.target; });
    purgeDeleted();
}

GameObject& Engine::copy(const GameObject& original, std::optional<Vec3> position,
                         std::optional<Quat> rotation, Transform* parent) {
    ObjectBatch batch;
    CopyMap map;
    std::vector<std::pair<const GameObject*, GameObject*>> pairs;

    // The objects first, so that links between any two of them can be remapped.
    auto copyTree = [&](auto& self, const GameObject& from, Transform* newParent) -> GameObject& {
        GameObject& to = createObject(from.name());
        to.tag_ = from.tag_;
        to.layer_ = from.layer_;
        to.activeSelf_ = from.activeSelf_;
        to.transform_.setLocalPosition(from.transform_.localPosition());
        to.transform_.setLocalRotation(from.transform_.localRotation());
        to.transform_.setLocalScale(from.transform_.localScale());
        if (newParent) to.transform_.setParent(newParent, false);
        map.add(from, to);
        map.add(from.transform_, to.transform_);
        pairs.emplace_back(&from, &to);
        for (const Transform* child : from.transform_.children())
            self(self, child->gameObject(), &to.transform_);
        return to;
    };
    GameObject& root = copyTree(copyTree, original, parent);
    root.activeSelf_ = true;  // a template may sit hidden in its scene; its copies are live
    if (position) root.transform_.setPosition(*position);
    if (rotation) root.transform_.setRotation(*rotation);

    std::vector<std::pair<const Component*, Component*>> components;
    for (auto& [from, to] : pairs) {
        for (const auto& c : from->components_) {
            Component* made = copier_ ? copier_->create(*c, *to) : nullptr;
            if (!made) {
                Log::write("instantiate: cannot copy a component of " + from->name() +
                           " (type not registered)");
                continue;
            }
            made->enabled_ = c->enabled_;
            map.add(*c, *made);
            components.emplace_back(c.get(), made);
        }
    }
    for (auto& [from, to] : components) copier_->copyFields(*from, *to, map);
    for (auto& [from, to] : pairs) to->refreshActive();
    return root;
}

ObjectBatch::ObjectBatch() {
    ++Engine::current().batchDepth_;
}

ObjectBatch::~ObjectBatch() {
    Engine& e = Engine::current();
    if (--e.batchDepth_ > 0) return;
    std::vector<GameObject*> made;
    made.swap(e.batched_);
    for (GameObject* go : made) go->inBatch_ = false;
    e.refresh(made);
}

GameObject& instantiate(const GameObject& original) {
    return Engine::current().copy(original, std::nullopt, std::nullopt, nullptr);
}

GameObject& instantiate(const GameObject& original, Vec3 position, Quat rotation) {
    return Engine::current().copy(original, position, rotation, nullptr);
}

GameObject& instantiate(const GameObject& original, Transform& parent) {
    return Engine::current().copy(original, std::nullopt, std::nullopt, &parent);
}

void destroy(GameObject& object, float delaySeconds) {
    Engine::current().destroyLater(object, delaySeconds);
}

void destroy(Component& component, float delaySeconds) {
    Engine::current().destroyLater(component, delaySeconds);
}

}  // namespace tenacts
