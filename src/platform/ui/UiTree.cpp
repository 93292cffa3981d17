// SPDX-License-Identifier: MIT
#include "platform/ui/UiTree.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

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

Node childNode(const Node& parent, const GameObject& object) {
    const UiRect* r = object.getComponent<UiRect>();
    Rect layout = r ? r->layoutIn(parent.layout) : parent.layout;
    // The transform's own offset moves the rectangle too, so a tween's position track slides a
    // banner in as it would move a piece of the world.
    const Vec3 shift = object.transform().localPosition();
    layout.min += shift.xy();
    const Vec2 pivot = r ? r->pivot : Vec2{0.5f, 0.5f};
    const Vec2 at{layout.min.x + layout.size.x * pivot.x, layout.min.y + layout.size.y * pivot.y};
    const Vec3 own = object.transform().localScale();
    Mapping m;
    m.scale = {parent.map.scale.x * own.x, parent.map.scale.y * own.y};
    const Vec2 mappedPivot = parent.map.apply(at);
    m.offset = {mappedPivot.x - m.scale.x * at.x, mappedPivot.y - m.scale.y * at.y};
    return {layout, m};
}

UiFrame frameFor(const Node& node, const Context& c) {
    auto toPixels = [&](Vec2 p) {
        return Vec2{p.x * c.unitsToPixels, c.windowHeight - p.y * c.unitsToPixels};
    };
    const Vec2 a = toPixels(node.map.apply(node.layout.min));
    const Vec2 b = toPixels(node.map.apply(node.layout.max()));
    return {c.canvas, node.layout, Rect::fromCorners(a, b), c.unitsToPixels * std::abs(node.map.scale.y)};
}

void visitTree(GameObject& object, const Node& node, const Context& c, const UiTree::Visitor& visit) {
    if (!object.activeInHierarchy()) return;
    visit(object, frameFor(node, c));
    for (Transform* child : object.transform().children()) {
        GameObject& go = child->gameObject();
        if (go.activeInHierarchy()) visitTree(go, childNode(node, go), c, visit);
    }
}

bool insideAnotherCanvas(const Canvas& canvas) {
    return canvas.gameObject().getComponentInAncestors<Canvas>(true) != nullptr;
}

}  // namespace

std::vector<Canvas*> UiTree::canvases() {
    std::vector<Canvas*> found;
    Engine* engine = Engine::currentOrNull();
    if (!engine) return found;
    for (Canvas* c : engine->findAll<Canvas>()) {
        if (c->isActiveAndEnabled() && !insideAnotherCanvas(*c)) found.push_back(c);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return found;
}

void UiTree::walk(Vec2 windowPixels, const Visitor& visit) {
    const float s = Canvas::scaleFactor(windowPixels);
    if (s <= 0.0f) return;
    for (Canvas* canvas : canvases()) {
        const Context c{canvas, s, windowPixels.y};
        visitTree(canvas->gameObject(), rootNode(windowPixels), c, visit);
    }
}

std::optional<UiFrame> UiTree::frameOf(const GameObject& object, Vec2 windowPixels) {
    const float s = Canvas::scaleFactor(windowPixels);
    if (s <= 0.0f || !object.activeInHierarchy()) return std::nullopt;
    // The chain from the object up to its outermost canvas, then laid out top-down.
    std::vector<const GameObject*> chain;
    size_t rootIndex = 0;
    const Canvas* root = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        chain.push_back(&t->gameObject());
        if (const Canvas* found = t->gameObject().getComponent<Canvas>()) {
            root = found;  // keep climbing: an outer canvas wins over a nested one
            rootIndex = chain.size() - 1;
        }
    }
    if (!root || !root->isActiveAndEnabled()) return std::nullopt;
    chain.resize(rootIndex + 1);
    const Context c{root, s, windowPixels.y};
    Node node = rootNode(windowPixels);
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) node = childNode(node, **it);
    return frameFor(node, c);
}

}  // namespace tenacts
