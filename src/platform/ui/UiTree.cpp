// SPDX-License-Identifier: MIT
#include "platform/ui/UiTree.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiWidget.h"

namespace tenacts {

namespace {

/// Scales (with their pivots) of the objects above, folded into p -> offset + scale * p, in
/// reference units.
struct Mapping {
    Vec2 offset;
    Vec2 scale{1.0f, 1.0f};
    Vec2 apply(Vec2 p) const { return {offset.x + scale.x * p.x, offset.y + scale.y * p.y}; }
};

struct Node {
    Rect layout;
    Mapping map;
};

struct Context {
    const Canvas* canvas;
    float unitsToPixels;
    float windowHeight;
};

Node rootNode(Vec2 windowPixels) {
    return {{{}, Canvas::sizeInUnits(windowPixels)}, {}};
}

Node childNode(const Node& parent, const GameObject& object, const UiRect* r) {
    Rect layout = r ? r->layoutIn(parent.layout) : parent.layout;
    // The transform's own offset moves the rectangle too, so a tween's position track slides a
    // banner in as it would move a piece of the world.
    const Vec3 shift = object.transform().localPosition();
    layout.min += shift.xy();
    const Vec2 pivot = r ? r->pivot() : Vec2{0.5f, 0.5f};
    const Vec2 at{layout.min.x + layout.size.x * pivot.x, layout.min.y + layout.size.y * pivot.y};
    const Vec3 own = object.transform().localScale();
    Mapping m;
    m.scale = {parent.map.scale.x * own.x, parent.map.scale.y * own.y};
    const Vec2 mappedPivot = parent.map.apply(at);
    m.offset = {mappedPivot.x - m.scale.x * at.x, mappedPivot.y - m.scale.y * at.y};
    return {layout, m};
}

/// The node of `t`, laid out from `root` (the canvas, laid out as the window) down.
Node nodeBelow(const Transform& t, const Transform& root, Vec2 windowPixels) {
    if (&t == &root) return rootNode(windowPixels);
    const GameObject& go = t.gameObject();
    return childNode(nodeBelow(*t.parent(), root, windowPixels), go, go.getComponent<UiRect>());
}

UiFrame frameFor(const Node& node, const Context& c) {
    auto toPixels = [&](Vec2 p) {
        return Vec2{p.x * c.unitsToPixels, c.windowHeight - p.y * c.unitsToPixels};
    };
    const Vec2 a = toPixels(node.map.apply(node.layout.min));
    const Vec2 b = toPixels(node.map.apply(node.layout.max()));
    return {c.canvas, node.layout, Rect::fromCorners(a, b), c.unitsToPixels * std::abs(node.map.scale.y)};
}

const UiRect* rectIn(const UiRect* rect) {
    return rect;
}

const UiRect* rectIn(const UiParts& parts) {
    return parts.rect;
}

/// Visits the shown children of `object` laid out in `node`, each before its own children. `lookup`
/// gives what the walk knows of an object (its rectangle, or its kept parts), asked in visiting order.
template <class Lookup, class Visit>
void visitChildren(GameObject& object, const Node& node, const Context& c, const Lookup& lookup,
                   const Visit& visit) {
    for (Transform* child : object.transform().children()) {
        GameObject& go = child->gameObject();
        if (!go.activeInHierarchy()) continue;
        const auto& found = lookup(go);
        const Node inner = childNode(node, go, rectIn(found));
        visit(go, found, frameFor(inner, c));
        visitChildren(go, inner, c, lookup, visit);
    }
}

/// Every shown object under the canvases of `canvases`, canvas by canvas.
template <class Lookup, class Visit>
void visitCanvases(const std::vector<Canvas*>& canvases, Vec2 windowPixels, const Lookup& lookup,
                   const Visit& visit) {
    const float s = Canvas::scaleFactor(windowPixels);
    if (s <= 0.0f) return;
    for (Canvas* canvas : canvases) {
        GameObject& root = canvas->gameObject();
        if (!root.activeInHierarchy()) continue;
        const Context c{canvas, s, windowPixels.y};
        const Node node = rootNode(windowPixels);
        const auto& found = lookup(root);
        visit(root, found, frameFor(node, c));
        visitChildren(root, node, c, lookup, visit);
    }
}

bool insideAnotherCanvas(const Canvas& canvas) {
    return canvas.gameObject().getComponentInAncestors<Canvas>(true) != nullptr;
}

/// A few canvases at most: an insertion sort keeps equal orders in creation order and, unlike
/// std::stable_sort, needs no buffer from the heap each frame.
void sortBySortOrder(std::vector<Canvas*>& found) {
    for (std::size_t i = 1; i < found.size(); ++i) {
        for (std::size_t j = i; j > 0 && found[j]->sortOrder() < found[j - 1]->sortOrder(); --j)
            std::swap(found[j], found[j - 1]);
    }
}

void gatherCanvases(std::vector<Canvas*>& found) {
    found.clear();
    Engine* engine = Engine::currentOrNull();
    if (!engine) return;
    for (Canvas* c : engine->everyOf<Canvas>()) {
        if (Engine::listed(*c) && c->isActiveAndEnabled() && !insideAnotherCanvas(*c)) found.push_back(c);
    }
    sortBySortOrder(found);
}

}  // namespace

std::vector<Canvas*> UiTree::canvases() {
    std::vector<Canvas*> found;
    gatherCanvases(found);
    return found;
}

void UiTree::walk(Vec2 windowPixels, const Visitor& visit) {
    visitCanvases(
        canvases(), windowPixels, [](const GameObject& o) { return o.getComponent<UiRect>(); },
        [&](GameObject& o, const UiRect*, const UiFrame& frame) { visit(o, frame); });
}

void UiTree::walkKept(Vec2 windowPixels, const PartsVisitor& visit) {
    const Engine* engine = Engine::currentOrNull();
    if (!engine) return;
    if (keptStamp_ != engine->componentSetStamp()) {
        // Another component came or went: anything kept may point at it.
        kept_.clear();
        keptStamp_ = engine->componentSetStamp();
    }
    next_ = 0;
    gatherKeptCanvases();
    visitCanvases(
        canvases_, windowPixels, [this](const GameObject& o) -> const UiParts& { return partsOf(o); },
        [&](GameObject&, const UiParts& parts, const UiFrame& frame) { visit(parts, frame); });
}

void UiTree::gatherKeptCanvases() {
    canvases_.clear();
    Engine* engine = Engine::currentOrNull();
    if (!engine) return;
    const std::vector<Canvas*>& all = engine->everyOf<Canvas>();
    if (nestingStamp_ != engine->componentSetStamp() || nesting_.size() != all.size()) {
        nestingStamp_ = engine->componentSetStamp();
        nesting_.assign(all.size(), Nesting{});
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        Canvas* c = all[i];
        if (!Engine::listed(*c) || !c->isActiveAndEnabled()) continue;
        const Transform& t = c->transform();
        std::uint64_t revisions = 0;
        for (const Transform* up = t.parent(); up; up = up->parent())
            revisions += up->gameObject().componentRevision();
        Nesting& n = nesting_[i];
        const std::uint64_t stamp = t.changeStamp();
        if (!n.known || n.stamp != stamp || n.revisions != revisions)
            n = {stamp, revisions, true, insideAnotherCanvas(*c)};
        if (!n.nested) canvases_.push_back(c);
    }
    sortBySortOrder(canvases_);
}

const UiParts& UiTree::partsOf(const GameObject& object) {
    const std::size_t at = next_++;
    if (at < kept_.size() && kept_[at].object == &object) return kept_[at];
    if (at == kept_.size()) kept_.emplace_back();
    UiParts& parts = kept_[at];
    parts.object = &object;
    parts.rect = object.getComponent<UiRect>();
    parts.widgets.clear();
    for (const auto& c : object.components()) {
        if (const auto* widget = dynamic_cast<const UiWidget*>(c.get())) parts.widgets.push_back(widget);
    }
    return parts;
}

std::optional<UiFrame> UiTree::frameOf(const GameObject& object, Vec2 windowPixels) {
    const float s = Canvas::scaleFactor(windowPixels);
    if (s <= 0.0f || !object.activeInHierarchy()) return std::nullopt;
    // The outermost canvas above the object (an outer canvas wins over a nested one), then the chain laid
    // out from it down: asked for the focused control every frame, so it takes nothing from the heap.
    const Transform* rootTransform = nullptr;
    const Canvas* root = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (const Canvas* found = t->gameObject().getComponent<Canvas>()) {
            root = found;
            rootTransform = t;
        }
    }
    if (!root || !root->isActiveAndEnabled()) return std::nullopt;
    const Context c{root, s, windowPixels.y};
    return frameFor(nodeBelow(object.transform(), *rootTransform, windowPixels), c);
}

namespace {

bool chainHolds(const GameObject& object, const UiChain& chain) {
    const Engine* engine = Engine::currentOrNull();
    if (!engine || chain.componentSetStamp != engine->componentSetStamp()) return false;
    std::size_t i = 0;
    for (const Transform* t = &object.transform(); t; t = t->parent(), ++i) {
        const GameObject& go = t->gameObject();
        if (i == chain.links.size() || chain.links[i].object != &go ||
            chain.links[i].componentRevision != go.componentRevision())
            return false;
    }
    return i == chain.links.size();
}

void findChain(const GameObject& object, UiChain& chain) {
    const Engine* engine = Engine::currentOrNull();
    chain.componentSetStamp = engine ? engine->componentSetStamp() : 0;
    chain.links.clear();
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        chain.links.push_back(
            {&go, go.componentRevision(), go.getComponent<UiRect>(), go.getComponent<Canvas>()});
    }
}

}  // namespace

std::optional<UiFrame> UiTree::frameOf(const GameObject& object, Vec2 windowPixels, UiChain& chain) {
    const float s = Canvas::scaleFactor(windowPixels);
    if (s <= 0.0f || !object.activeInHierarchy()) return std::nullopt;
    if (!chainHolds(object, chain)) findChain(object, chain);
    // As frameOf above: the outermost canvas, then the links below it laid out from the top down.
    std::size_t rootIndex = chain.links.size();
    for (std::size_t i = 0; i < chain.links.size(); ++i) {
        if (chain.links[i].canvas) rootIndex = i;
    }
    if (rootIndex == chain.links.size()) return std::nullopt;
    const Canvas* root = chain.links[rootIndex].canvas;
    if (!root->isActiveAndEnabled()) return std::nullopt;
    const Context c{root, s, windowPixels.y};
    Node node = rootNode(windowPixels);
    for (std::size_t i = rootIndex; i-- > 0;)
        node = childNode(node, *chain.links[i].object, chain.links[i].rect);
    return frameFor(node, c);
}

}  // namespace tenacts
