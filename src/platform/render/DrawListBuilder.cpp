// SPDX-License-Identifier: MIT
#include "platform/render/DrawListBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Guides.h"
#include "platform/render/Picture.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiChanges.h"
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

/// Frames a moved renderer must keep still before it goes (back) into the grid: a piece that moves on
/// most frames is cheaper checked directly than taken out of its cell and put back each time.
constexpr std::uint32_t kSettleFrames = 30;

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

/// Back to an empty slot. Nothing fills it on most frames: an empty one is left as it is rather than
/// made anew (a string and a link) every frame.
void clearBanner(BannerSlot& banner) {
    static const BannerSlot empty;
    if (banner == empty) return;
    banner = empty;
}

}  // namespace

inline bool DrawListBuilder::worldStands(const DrawList& out) const {
    return !settling_ && !reorder_ && written_ == &out && writtenCount_ == out.world.size() &&
           gone_.empty() && Renderer::feed().waiting(rendererReader_) == 0 &&
           Transform::feed().waiting(transformReader_) == 0 && picturesGone_ == Picture::destroyedCount();
}

inline bool DrawListBuilder::uiStands(const DrawList& out, const Engine& engine) const {
    return !uiMoved_ && uiEngine_ == &engine && uiRevision_ == UiChanges::revision() &&
           uiComponents_ == engine.componentSetStamp() && uiWindow_ == out.windowSize && uiWritten_ == &out &&
           uiCount_ == out.ui.size();
}

DrawList DrawListBuilder::build(Vec2 windowPixels, bool withGuides) {
    DrawList list;
    build(list, windowPixels, withGuides);
    return list;
}

void DrawListBuilder::build(DrawList& out, Vec2 windowPixels, bool withGuides) {
    // The world and UI commands are written over last frame's (CommandWriter), the rest starts empty.
    clearBanner(out.banner);
    out.overlayAlpha = 0.0f;
    out.overlayColor = Color::black();
    Camera* const camera = Camera::main();
    // A menu standing still: the whole list is last frame's, view included, so none of it is worked out.
    if (standing(out, camera, windowPixels, withGuides)) return;
    out.guides.clear();
    out.windowSize = windowPixels;
    if (camera) {
        camera->viewport = windowPixels;
        out.camera = camera->view(windowPixels);
    } else {
        out.camera = CameraView{};
        out.camera.viewport = windowPixels;
    }
    viewCamera_ = camera;
    viewStamp_ = Transform::latestStamp();
    if (!Engine::currentOrNull()) {
        out.world.clear();
        out.ui.clear();
        return;
    }
    buildWorld(out, shownArea(out.camera));
    if (withGuides) buildGuides(out);
    buildUi(out);
}

bool DrawListBuilder::standing(const DrawList& out, const Camera* camera, Vec2 windowPixels,
                               bool withGuides) const {
    // The view is made from the camera's fields and its world position alone; no transform anywhere
    // changed (a destroyed parent counts), so the position stands.
    if (withGuides || !out.guides.empty() || camera != viewCamera_ || out.windowSize != windowPixels ||
        viewStamp_ != Transform::latestStamp())
        return false;
    if (camera && (camera->viewport != windowPixels || camera->viewHeight != out.camera.viewHeight ||
                   camera->background != out.camera.background))
        return false;
    const Engine* engine = Engine::currentOrNull();
    return engine && engine == engine_ && lastShown_ && worldStands(out) && uiStands(out, *engine);
}

void DrawListBuilder::buildWorld(DrawList& out, const std::optional<Rect>& shown) {
    Engine& engine = Engine::current();
    if (&engine != engine_) restart(engine);
    if (quiet(out, shown)) return;
    ++frame_;
    takeChanges(engine);
    settle();
    const bool sameFinds = gather(shown);
    const bool sameList = !reorder_ && written_ == &out && writtenCount_ == out.world.size();
    // Nothing came into view or left it, in the same order, into the same list: only changed commands are
    // written again.
    bool done = sameFinds && sameList && patch(out);
    if (!done) {
        collect(shown);
        bool same = sameList && candidates_.size() == drawn_.size();
        for (std::size_t i = 0; same && i < drawn_.size(); ++i) same = slots_[drawn_[i]].gathered == frame_;
        done = same && patch(out);
    }
    if (!done) {
        drawn_.swap(candidates_);
        // Creation order settles equal keys; std::stable_sort would take a buffer from the heap each time.
        std::sort(drawn_.begin(), drawn_.end(), [this](std::uint32_t a, std::uint32_t b) {
            const Slot& x = slots_[a];
            const Slot& y = slots_[b];
            if (x.order != y.order) return x.order < y.order;
            if (x.z != y.z) return x.z > y.z;
            return x.creation < y.creation;
        });
        for (const std::uint32_t s : candidates_) slots_[s].drawn = false;  // last frame's
        writeAll(out);
    }
    staleDrawn_.clear();
    reorder_ = false;
    written_ = &out;
    writtenCount_ = out.world.size();
    lastShown_ = shown;
}

bool DrawListBuilder::quiet(const DrawList& out, const std::optional<Rect>& shown) const {
    // Every change to what the world commands are made from comes through the feeds, the destroyed
    // renderers or the pictures' count; with none of them, the same view, nothing left to settle into the
    // grid and the same list, the full build would find last frame's renderers and rewrite nothing.
    if (!shown || !lastShown_ || !(shown->min == lastShown_->min && shown->size == lastShown_->size))
        return false;
    return worldStands(out);
}

DrawListBuilder::DrawListBuilder()
    : rendererReader_(Renderer::feed().open()), transformReader_(Transform::feed().open()) {
    Renderer::setGoneSink(rendererReader_, &gone_);
}

DrawListBuilder::~DrawListBuilder() {
    for (const std::uint32_t s : gone_) slots_[s].renderer = nullptr;
    for (const Slot& slot : slots_) {
        if (slot.renderer) slot.renderer->setReaderSlot(rendererReader_, Renderer::kNoSlot);
    }
    Renderer::setGoneSink(rendererReader_, nullptr);
    Renderer::feed().close(rendererReader_);
    Transform::feed().close(transformReader_);
}

void DrawListBuilder::restart(Engine& engine) {
    for (const std::uint32_t s : gone_) slots_[s].renderer = nullptr;
    gone_.clear();
    for (const Slot& slot : slots_) {
        if (slot.renderer) slot.renderer->setReaderSlot(rendererReader_, Renderer::kNoSlot);
    }
    slots_.clear();
    freeSlots_.clear();
    byTransform_.clear();
    dirty_.clear();
    staleDrawn_.clear();
    grid_.clear();
    roaming_.clear();
    drawn_.clear();
    written_ = nullptr;
    lastShown_.reset();
    settling_ = false;
    reorder_ = true;
    picturesGone_ = Picture::destroyedCount();
    engine_ = &engine;
    for (Renderer* r : engine.everyOf<Renderer>()) touch(slotOf(*r));
    reserve(slots_.size());
}

void DrawListBuilder::reserve(std::size_t renderers) {
    // Room for every renderer in each working list, so that a frame that finds more of them in view, moving
    // or changed than any before takes nothing from the heap.
    reserved_ = renderers;
    grid_.reserve(renderers);
    byTransform_.reserve(renderers);
    for (std::vector<std::uint32_t>* list : {&dirty_, &staleDrawn_, &roaming_, &gridHits_, &roamingHits_,
                                             &lastRoamingHits_, &candidates_, &drawn_})
        list->reserve(renderers);
}

void DrawListBuilder::takeChanges(Engine& engine) {
    for (const std::uint32_t s : gone_) release(s);
    gone_.clear();
    Renderer::feed().take(rendererReader_, [&](Renderer& r) {
        // Renderers of another engine (tests run several) and ones not yet on an object are not ours.
        if (!r.attached() || &r.gameObject().engine() != &engine) return;
        touch(slotOf(r));
    });
    Transform::feed().take(transformReader_, [&](Transform& t) {
        noteUiMove(t);
        for (std::uint32_t s = byTransform_.find(&t); s != kNone; s = slots_[s].nextOnTransform) {
            slots_[s].moved = true;
            touch(s);
        }
    });
    // A sprite whose picture went draws a plain box of another reach, and says nothing: pictures are
    // assets that nearly always live for the whole run, so every renderer is looked at again then.
    if (picturesGone_ != Picture::destroyedCount()) {
        picturesGone_ = Picture::destroyedCount();
        for (std::uint32_t s = 0; s < slots_.size(); ++s) {
            if (slots_[s].renderer) touch(s);
        }
    }
    for (const std::uint32_t s : dirty_) refresh(s);
    dirty_.clear();
}

std::uint32_t DrawListBuilder::slotOf(Renderer& r) {
    const std::uint32_t known = r.readerSlot(rendererReader_);
    if (known != Renderer::kNoSlot) return known;
    std::uint32_t s = 0;
    if (freeSlots_.empty()) {
        s = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
        if (slots_.size() > reserved_) reserve(2 * slots_.size());
    } else {
        s = freeSlots_.back();
        freeSlots_.pop_back();
        slots_[s] = Slot{};
    }
    Slot& slot = slots_[s];
    slot.renderer = &r;
    slot.transform = &r.transform();
    slot.creation = r.creation();
    slot.nextOnTransform = byTransform_.find(slot.transform);
    byTransform_.set(slot.transform, s);
    r.setReaderSlot(rendererReader_, s);
    return s;
}

void DrawListBuilder::touch(std::uint32_t s) {
    Slot& slot = slots_[s];
    if (slot.dirty) return;
    slot.dirty = true;
    dirty_.push_back(s);
}

void DrawListBuilder::refresh(std::uint32_t s) {
    Slot& slot = slots_[s];
    slot.dirty = false;
    const Renderer& r = *slot.renderer;
    slot.visible = r.isVisible() && Engine::listed(r);
    if (!slot.visible) {
        if (slot.drawn) reorder_ = true;
        place(s, Where::Out);
        return;
    }
    // A depth that is not a number sorts as 0, so that the order stays a strict one.
    const float z = r.worldZ();
    const float depth = std::isnan(z) ? 0.0f : z;
    if (depth != slot.z || r.sortingOrder() != slot.order) {
        slot.z = depth;
        slot.order = r.sortingOrder();
        reorder_ = true;
    }
    const std::optional<Rect> box = r.worldBounds();
    const bool sameBox =
        box.has_value() == slot.boxed && (!box || (box->min == slot.box.min && box->size == slot.box.size));
    slot.boxed = box.has_value();
    if (box) slot.box = *box;
    slot.stale = true;
    staleDrawn_.push_back(s);
    const bool moved = slot.moved;
    slot.moved = false;
    if (moved || !sameBox) {
        slot.stillFrames = 0;
        slot.unfit = false;
    }
    if (!slot.boxed || moved || slot.where == Where::Roaming) {
        // One that moved roams until it keeps still; one with no box roams for good.
        place(s, Where::Roaming);
    } else if (!(sameBox && slot.where == Where::Grid)) {
        // New in view, or a new box without a move (a new size): straight into the grid.
        place(s, Where::Grid);
        if (slot.where == Where::Roaming) slot.unfit = true;
    }
}

void DrawListBuilder::release(std::uint32_t s) {
    Slot& slot = slots_[s];
    place(s, Where::Out);
    const std::uint32_t head = byTransform_.find(slot.transform);
    if (head == s) {
        if (slot.nextOnTransform == kNone) {
            byTransform_.erase(slot.transform);
        } else {
            byTransform_.set(slot.transform, slot.nextOnTransform);
        }
    } else {
        for (std::uint32_t p = head; p != kNone; p = slots_[p].nextOnTransform) {
            if (slots_[p].nextOnTransform != s) continue;
            slots_[p].nextOnTransform = slot.nextOnTransform;
            break;
        }
    }
    if (slot.dirty) std::erase(dirty_, s);
    std::erase(staleDrawn_, s);
    slot = Slot{};
    freeSlots_.push_back(s);
    // Its index may come back with another renderer: the order must be worked out again.
    reorder_ = true;
}

void DrawListBuilder::place(std::uint32_t s, Where where) {
    Slot& slot = slots_[s];
    // A roaming renderer keeps its place in roaming_, so that the renderers found there keep their order.
    if (where == Where::Roaming && slot.where == Where::Roaming) return;
    if (slot.where == Where::Grid) {
        grid_.remove(s);
    } else if (slot.where == Where::Roaming) {
        const std::uint32_t last = roaming_.back();
        roaming_[slot.roamingAt] = last;
        slots_[last].roamingAt = slot.roamingAt;
        roaming_.pop_back();
    }
    slot.where = Where::Out;
    // A box too large for the grid (or not a number) is checked directly, every frame.
    if (where == Where::Grid && !grid_.insert(s, slot.box)) where = Where::Roaming;
    if (where == Where::Roaming) {
        slot.roamingAt = static_cast<std::uint32_t>(roaming_.size());
        roaming_.push_back(s);
    }
    slot.where = where;
}

void DrawListBuilder::settle() {
    settling_ = false;
    for (std::size_t i = 0; i < roaming_.size();) {
        const std::uint32_t s = roaming_[i];
        Slot& slot = slots_[s];
        if (!slot.boxed || slot.unfit) {
            ++i;
            continue;
        }
        if (++slot.stillFrames < kSettleFrames) {
            settling_ = true;
            ++i;
            continue;
        }
        // Out of roaming_ by swapping its last entry in, which is looked at next; back at the end (and
        // not tried again until it changes) when the grid will not take it.
        place(s, Where::Grid);
        if (slot.where == Where::Roaming) slot.unfit = true;
    }
}

bool DrawListBuilder::gather(const std::optional<Rect>& shown) {
    if (!shown) return false;
    const Rect& view = *shown;
    bool same = true;
    if (queriedRevision_ != grid_.revision() ||
        !(queriedView_.min == view.min && queriedView_.size == view.size)) {
        same = false;
        queriedRevision_ = grid_.revision();
        queriedView_ = view;
        ++queries_;
        gridHits_.clear();
        auto consider = [&](std::uint32_t s) {
            Slot& slot = slots_[s];
            if (slot.queried == queries_) return;
            slot.queried = queries_;
            if (overlaps(slot.box, view)) gridHits_.push_back(s);
        };
        if (!grid_.query(view, consider)) {
            for (std::uint32_t s = 0; s < slots_.size(); ++s) {
                if (slots_[s].where == Where::Grid) consider(s);
            }
        }
    }
    roamingHits_.swap(lastRoamingHits_);
    roamingHits_.clear();
    for (const std::uint32_t s : roaming_) {
        // Off screen it would only cost the back end a clip: left out, the picture is the same.
        const Slot& slot = slots_[s];
        if (!slot.boxed || overlaps(slot.box, view)) roamingHits_.push_back(s);
    }
    return same && roamingHits_ == lastRoamingHits_;
}

void DrawListBuilder::collect(const std::optional<Rect>& shown) {
    candidates_.clear();
    auto take = [&](std::uint32_t s) {
        slots_[s].gathered = frame_;
        candidates_.push_back(s);
    };
    if (!shown) {
        // An empty view culls nothing.
        for (std::uint32_t s = 0; s < slots_.size(); ++s) {
            if (slots_[s].renderer && slots_[s].visible) take(s);
        }
        return;
    }
    for (const std::uint32_t s : gridHits_) take(s);
    for (const std::uint32_t s : roamingHits_) take(s);
}

void DrawListBuilder::writeAll(DrawList& out) {
    CommandWriter world(out.world);
    for (const std::uint32_t s : drawn_) {
        Slot& slot = slots_[s];
        slot.drawn = true;
        slot.first = static_cast<std::uint32_t>(world.written());
        slot.renderer->emit(world);
        slot.count = static_cast<std::uint32_t>(world.written()) - slot.first;
        slot.stale = false;
    }
    world.finish();
}

bool DrawListBuilder::patch(DrawList& out) {
    for (const std::uint32_t s : staleDrawn_) {
        Slot& slot = slots_[s];
        if (!slot.stale || !slot.drawn) continue;
        // In place, over its own commands and their buffers. Had it more or fewer commands than before, it
        // may have written over its neighbour's: the whole list is written again then.
        CommandWriter fresh(out.world, slot.first);
        slot.renderer->emit(fresh);
        if (fresh.written() - slot.first != slot.count) return false;
        slot.stale = false;
    }
    return true;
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

namespace {

const Transform& topOf(const Transform& t) {
    const Transform* top = &t;
    while (top->parent()) top = top->parent();
    return *top;
}

}  // namespace

void DrawListBuilder::noteUiMove(const Transform& t) {
    if (uiMoved_) return;
    if (std::binary_search(uiTransforms_.begin(), uiTransforms_.end(), &t)) {
        uiMoved_ = true;
        return;
    }
    uiMoved_ = std::find(uiTops_.begin(), uiTops_.end(), &topOf(t)) != uiTops_.end();
}

void DrawListBuilder::buildUi(DrawList& out) {
    const Engine& engine = Engine::current();
    if (uiStands(out, engine)) return;
    uiTransforms_.clear();
    uiTops_.clear();
    CommandWriter ui(out.ui);
    ui_.walkKept(out.windowSize, [&](const UiParts& parts, const UiFrame& frame) {
        const Transform& t = parts.object->transform();
        uiTransforms_.push_back(&t);
        if (&t == &frame.canvas->transform()) uiTops_.push_back(&topOf(t));
        for (const UiWidget* widget : parts.widgets) {
            if (widget->isActiveAndEnabled()) widget->draw(frame, ui);
        }
    });
    ui.finish();
    std::sort(uiTransforms_.begin(), uiTransforms_.end());
    uiEngine_ = &engine;
    uiRevision_ = UiChanges::revision();
    uiComponents_ = engine.componentSetStamp();
    uiWindow_ = out.windowSize;
    uiWritten_ = &out;
    uiCount_ = out.ui.size();
    uiMoved_ = false;
}

}  // namespace tenacts
