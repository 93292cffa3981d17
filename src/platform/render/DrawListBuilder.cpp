// SPDX-License-Identifier: MIT
#include "platform/render/DrawListBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Guides.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiTree.h"
#include "platform/ui/UiWidget.h"

namespace tenacts {

namespace {

/// World units: the line width of guide lines and outlines (0 draws one pixel).
constexpr float kGuideWidth = 0.0f;
/// World units: the line height of guide text.
constexpr float kGuideTextSize = 0.4f;
/// Window pixels added round the view before renderers are left out: a one-pixel stroke's mitred
/// corners and the rasteriser's rounding stay inside it.
constexpr float kCullMarginPixels = 4.0f;

/// World units: what the camera shows, grown by the cull margin; none when the view is empty.
std::optional<Rect> shownArea(const CameraView& camera) {
    const float ppu = camera.pixelsPerUnit();
    if (ppu <= 0.0f) return std::nullopt;
    const Vec2 half = camera.viewport * (0.5f / ppu) + Vec2::one() * (kCullMarginPixels / ppu);
    return Rect{camera.center - half, half * 2.0f};
}

bool overlaps(const Rect& a, const Rect& b) {
    return a.min.x <= b.min.x + b.size.x && b.min.x <= a.min.x + a.size.x && a.min.y <= b.min.y + b.size.y &&
           b.min.y <= a.min.y + a.size.y;
}

DrawCommand guideCommand(const GuideShape& g, const Component* source) {
    DrawCommand c;
    c.space = DrawSpace::World;
    c.placement.origin = g.a.xy();
    c.source = Ref<const Component>(source);
    switch (g.kind) {
        case GuideShape::Kind::Line:
            c.placement.origin = {};
            c.item = LineDraw{{g.a.xy(), g.b.xy()}, kGuideWidth, g.color, false};
            break;
        case GuideShape::Kind::Circle:
        case GuideShape::Kind::Box: {
            ShapeDraw s;
            const bool circle = g.kind == GuideShape::Kind::Circle;
            s.shape = circle ? ShapeKind::Circle : ShapeKind::Box;
            s.size = circle ? Vec2::one() * (2.0f * g.radius) : g.b.xy();
            s.material.color = g.solid ? g.color : Color::clear();
            s.outline = g.solid ? Color::clear() : g.color;
            s.outlineWidth = g.solid ? 0.0f : kGuideWidth;
            c.item = s;
            break;
        }
        case GuideShape::Kind::Text:
            c.item = TextDraw{g.text, kGuideTextSize, g.color, TextAnchor::LowerLeft, {}, false};
            break;
    }
    return c;
}

}  // namespace

DrawList DrawListBuilder::build(Vec2 windowPixels, bool withGuides) {
    DrawList list;
    build(list, windowPixels, withGuides);
    return list;
}

void DrawListBuilder::build(DrawList& out, Vec2 windowPixels, bool withGuides) {
    // The world and UI commands are written over last frame's (CommandWriter), the rest starts empty.
    out.guides.clear();
    out.banner = {};
    out.overlayAlpha = 0.0f;
    out.overlayColor = Color::black();
    out.windowSize = windowPixels;
    out.camera = CameraView{};
    out.camera.viewport = windowPixels;
    if (Camera* camera = Camera::main()) {
        camera->viewport = windowPixels;
        out.camera = camera->view(windowPixels);
    }
    if (!Engine::currentOrNull()) {
        out.world.clear();
        out.ui.clear();
        return;
    }
    buildWorld(out, shownArea(out.camera));
    if (withGuides) buildGuides(out);
    buildUi(out);
}

void DrawListBuilder::buildWorld(DrawList& out, const std::optional<Rect>& shown) {
    gathered_.clear();
    for (Renderer* r : Engine::current().everyOf<Renderer>()) {
        if (!r->isVisible() || !Engine::listed(*r)) continue;
        // Off screen it would only cost the back end a clip: left out, the picture is the same.
        if (shown) {
            const std::optional<Rect> bounds = r->worldBounds();
            if (bounds && !overlaps(*bounds, *shown)) continue;
        }
        // A depth that is not a number sorts as 0, so that the order stays a strict one.
        const float z = r->worldZ();
        gathered_.push_back(
            {r, r->sortingOrder, std::isnan(z) ? 0.0f : z, static_cast<std::uint32_t>(gathered_.size())});
    }
    if (gathered_ != lastGathered_) {
        renderers_ = gathered_;
        // Creation order settles equal keys; std::stable_sort would take a buffer from the heap each time.
        std::sort(renderers_.begin(), renderers_.end(), [](const Sorted& a, const Sorted& b) {
            if (a.order != b.order) return a.order < b.order;
            if (a.z != b.z) return a.z > b.z;
            return a.created < b.created;
        });
        std::swap(gathered_, lastGathered_);
    }
    CommandWriter world(out.world);
    for (const Sorted& s : renderers_) s.renderer->emit(world);
    world.finish();
}

void DrawListBuilder::buildGuides(DrawList& out) {
    Guides guides;
    for (Component* c : Engine::current().findAll<Component>()) {
        guides.clear();
        guides.color = Color::white();  // each component starts from the default colour
        c->onDrawGuides(guides);
        for (const GuideShape& g : guides.shapes()) out.guides.push_back(guideCommand(g, c));
    }
    for (const GuideShape& g : Guides::takeDebugShapes()) out.guides.push_back(guideCommand(g, nullptr));
}

void DrawListBuilder::buildUi(DrawList& out) {
    CommandWriter ui(out.ui);
    ui_.walkKept(out.windowSize, [&](const UiParts& parts, const UiFrame& frame) {
        for (const UiWidget* widget : parts.widgets) {
            if (widget->isActiveAndEnabled()) widget->draw(frame, ui);
        }
    });
    ui.finish();
}

}  // namespace tenacts
