// SPDX-License-Identifier: MIT
#include "platform/engine/GameObject.h"

#include "platform/engine/Engine.h"

namespace tenacts {

// Builds scene objects through the current engine, attaches their components and maintains two
// cached answers: which moments the components hear, and whether an object is active once its
// ancestors count. Attaching widens the first; switching an object or changing its parent
// recomputes the second for the subtree, then hands that subtree to the engine. Lookups walk the
// engine's object list and pass over empty slots, inactive objects and those being destroyed.
GameObject::GameObject(Engine& engine, std::string name)
    : transform_(*this), engine_(&engine), name_(std::move(name)) {}

GameObject::~GameObject() {
    // Components go before the transform they may still look at in their destructors.
    components_.clear();
}

GameObject& GameObject::create(std::string name) {
    Engine& engine = Engine::current();
    GameObject& go = engine.createObject(std::move(name));
    return go;
}

Component& GameObject::attach(std::unique_ptr<Component> component) {
    // Stays valid after the move below, which transfers ownership but leaves the component where
    // it is.
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    heardMoments_ |= c.moments_;
    componentsChanged();
    // Comes last, so the engine receives a component that already has its owner, its place in the
    // list and its moments counted.
    engine_->registerComponent(c);
    return c;
}

void GameObject::recountHeardMoments() {
    // Rebuilt from zero because a shared bit can't simply be cleared: if 0b11 leaves and 0b01
    // stays, the result must be 0b01.
    heardMoments_ = 0;
    for (const auto& c : components_) heardMoments_ |= c->moments_;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActive();
}

void GameObject::onParentChanged() {
    if (destroying_) return;
    refreshActive();
}

void GameObject::refreshActive() {
    // Recompute the cached switch down the tree, then let the engine run the moments that follow.
    auto recompute = [](auto& self, GameObject& go) -> void {
        const Transform* p = go.transform_.parent();
        // Parents are settled before their children, so the direct parent's cached flag already
        // stands for every ancestor above it.
        go.activeInHierarchy_ = go.activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
        for (Transform* c : go.transform_.children()) self(self, c->gameObject());
    };
    recompute(recompute, *this);
    // Runs after the whole subtree is recomputed, so the engine never works from a half-updated
    // tree.
    engine_->refreshSubtree(*this);
}

void GameObject::keepAcrossLoads() {
    // The mark lands on the topmost ancestor, even when called on a child.
    transform_.root().gameObject().keptAcrossLoads_ = true;
}

GameObject* GameObject::find(std::string_view name) {
    for (const auto& o : Engine::current().objects()) {
        if (o && o->activeInHierarchy() && !o->isDestroying() && o->name() == name) return o.get();
    }
    return nullptr;
}

GameObject* GameObject::findWithTag(std::string_view tag) {
    for (const auto& o : Engine::current().objects()) {
        if (o && o->activeInHierarchy() && !o->isDestroying() && o->tag() == tag) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::findAllWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    for (const auto& o : Engine::current().objects()) {
        if (o && o->activeInHierarchy() && !o->isDestroying() && o->tag() == tag) found.push_back(o.get());
    }
    return found;
}

}  // namespace tenacts
