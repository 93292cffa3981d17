// SPDX-License-Identifier: MIT
#include "platform/render/sdl/SdlRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Mathf.h"
#include "platform/render/Tessellate.h"
#include "platform/render/sdl/PatternFill.h"
#include "platform/render/sdl/SdlTextCache.h"

namespace tenacts {
namespace {

/// Pixels: marks of a pattern finer than this are not drawn (they would only shimmer).
constexpr float kFinestPatternCell = 2.0f;

Uint8 channel(float v) {
    // Clamping comes first because an out-of-range value would not fit in a byte; 0.5 becomes
    // 127.5 and rounds to 128.
    return static_cast<Uint8>(std::lround(Mathf::clamp01(v) * 255.0f));
}

SDL_Color toSdl(Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

bool visible(Color c) {
    return c.a > 0.0f;
}

/// Enough segments for a curve to look round at its size on screen.
int segmentsFor(float radiusPixels) {
    // The count grows with the square root of the radius: 100 pixels give 40 segments, up to 16
    // pixels give the minimum of 16, and from 1024 pixels on it stays at 128.
    return std::clamp(static_cast<int>(std::sqrt(std::max(radiusPixels, 0.0f)) * 4.0f), 16, 128);
}

struct Anchor {
    int column;  // 0 left, 1 centre, 2 right
    int row;     // 0 upper, 1 middle, 2 lower
};

Anchor split(TextAnchor a) {
    // Relies on TextAnchor being numbered row by row, three to a row: value 5 gives column 2 and
    // row 1. Reordering the enum would misplace text.
    const int i = static_cast<int>(a);
    return {i % 3, i / 3};
}

/// Pixels: text up to this height is rendered at its exact size; taller text at sizes in steps of
/// kTallTextStep (drawn a touch scaled), so a growing title does not open a font for every pixel.
constexpr int kExactTextHeight = 32;
constexpr int kTallTextStep = 4;

int renderedHeight(float lineHeight) {
    // A line of 45.6 pixels rounds to 46 and then to the step 48, while 45 goes to 44.
    const int exact = static_cast<int>(std::lround(lineHeight));
    const int stepped =
        exact <= kExactTextHeight ? exact : (exact + kTallTextStep / 2) / kTallTextStep * kTallTextStep;
    // The lower limit also keeps the caller's division by this height away from zero.
    return std::clamp(stepped, 1, SdlTextCache::kMaxPixelHeight);
}

LineAlign lineAlign(int column) {
    return column == 0 ? LineAlign::Left : column == 1 ? LineAlign::Center : LineAlign::Right;
}

}  // namespace

Vec2 SdlRenderer::Mapping::inverse(Vec2 s) const {
    // The determinant of the two mapped axes; it is close to zero when the placement is flattened
    // to a line or a point and cannot be inverted.
    const float det = ex.x * ey.y - ex.y * ey.x;
    if (std::abs(det) < 1e-12f) return {};
    const Vec2 d = s - origin;
    // Solves d = ex * x + ey * y for x and y by Cramer's rule.
    return {(d.x * ey.y - d.y * ey.x) / det, (ex.x * d.y - ex.y * d.x) / det};
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SdlTextCache* text) : renderer_(renderer), text_(text) {}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::draw(const DrawList& list) {
    // The count starts again with each full draw; flush and text add to it as they submit
    // geometry.
    triangles_ = 0;
    viewport_ = list.windowSize;
    // The background replaces whatever was there, whatever its alpha.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const SDL_Color bg = toSdl(list.camera.background);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    const SDL_FRect all{0.0f, 0.0f, list.windowSize.x, list.windowSize.y};
    SDL_RenderFillRectF(renderer_, &all);

    // The order is the stacking order: world, guides, interface, banner and then the veil over
    // them. Guides pass hairlines so that outlines of zero width still show.
    drawCommands(list, list.world);
    drawCommands(list, list.guides, true);
    drawCommands(list, list.ui);
    banner(list);
    drawVeil(list.windowSize, list.overlayColor, list.overlayAlpha);
}

void SdlRenderer::drawCommands(const DrawList& list, const std::vector<DrawCommand>& commands,
                               bool hairlines) {
    // Set here as well as in draw, because shape and darkness read it and this function takes its
    // own list.
    viewport_ = list.windowSize;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const DrawCommand& c : commands) command(list, c, hairlines);
    // Whatever is still batched must reach SDL before the caller draws something directly on top.
    flush();
}

void SdlRenderer::drawVeil(Vec2 size, Color color, float alpha) {
    const float a = Mathf::clamp01(alpha) * Mathf::clamp01(color.a);
    if (a <= 0.0f) return;
    // The veil is drawn at once, so earlier batched triangles have to go out first or they would
    // land above it.
    flush();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const SDL_Color c = toSdl(color.withAlpha(a));
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_FRect all{0.0f, 0.0f, size.x, size.y};
    SDL_RenderFillRectF(renderer_, &all);
}

void SdlRenderer::command(const DrawList& list, const DrawCommand& c, bool hairlines) {
    Mapping m;
    // The mapping is taken from three mapped points: the local origin and the ends of the two unit
    // axes. The item functions can then work in local units for both world and screen commands.
    m.origin = list.toScreen(c, {0.0f, 0.0f});
    m.ex = list.toScreen(c, {1.0f, 0.0f}) - m.origin;
    m.ey = list.toScreen(c, {0.0f, 1.0f}) - m.origin;
    if (const auto* s = std::get_if<ShapeDraw>(&c.item)) {
        shape(list, c, *s, m, hairlines);
    } else if (const auto* l = std::get_if<LineDraw>(&c.item)) {
        line(list, c, *l, m);
    } else if (const auto* t = std::get_if<TextDraw>(&c.item)) {
        text(*t, m);
    } else if (const auto* i = std::get_if<ImageDraw>(&c.item)) {
        image(*i, m);
    } else if (const auto* d = std::get_if<DarknessDraw>(&c.item)) {
        darkness(list, c, *d, m);
    }
}

// Paints the fill, then the pattern marks, then the outline, each optional. outline_ holds the
// local polygon throughout, while points_ and scratch_ are reused by each step and must be
// refilled before use.
void SdlRenderer::shape(const DrawList& list, const DrawCommand& c, const ShapeDraw& s, const Mapping& m,
                        bool hairlines) {
    // Half of the longer side in pixels, so a small shape that is strongly magnified still gets
    // enough segments.
    const float radiusPixels =
        0.5f * std::max(m.ex.length() * std::abs(s.size.x), m.ey.length() * std::abs(s.size.y));
    outline_ = Tessellate::shapeOutline(s.shape, s.size, s.cornerRadius, segmentsFor(radiusPixels));
    if (outline_.size() < 3) return;

    if (visible(s.material.color)) {
        scratch_.clear();
        Tessellate::fillConvex(outline_, scratch_);
        addLocal(scratch_, m, s.material.color);
    }

    // The shorter axis decides, since a pattern squeezed in one direction is already too fine to
    // show.
    const float cellPixels = s.material.patternCell * std::min(m.ex.length(), m.ey.length());
    if (s.material.pattern != Pattern::Solid && visible(s.material.patternColor) &&
        cellPixels >= kFinestPatternCell) {
        // Marks only where the shape is on screen, so a long scrolling floor costs what is seen of it.
        const std::vector<Vec2> view{m.inverse({0.0f, 0.0f}), m.inverse({viewport_.x, 0.0f}),
                                     m.inverse({viewport_.x, viewport_.y}), m.inverse({0.0f, viewport_.y})};
        points_ = outline_;
        // The window's corners are brought into local units and used as the clip. Their winding
        // depends on whether the placement is mirrored, which clipConvex allows for.
        PatternFill::clipConvex(points_, view);
        scratch_.clear();
        PatternFill::marks(points_, s.material, scratch_);
        addLocal(scratch_, m, s.material.patternColor);
    }

    if (visible(s.outline) && (s.outlineWidth > 0.0f || hairlines)) {
        // A width of zero gets this far only with hairlines on, and then means one pixel.
        const float width = s.outlineWidth > 0.0f ? s.outlineWidth * list.pixelsPerUnit(c) : 1.0f;
        points_.clear();
        // The outline is mapped before it is stroked, so its thickness stays even when the
        // placement stretches the shape unequally.
        for (Vec2 p : outline_) points_.push_back(m.apply(p));
        scratch_.clear();
        Tessellate::stroke(points_, std::max(width, 1.0f), true, scratch_);
        addPixels(scratch_, s.outline);
    }
}

void SdlRenderer::line(const DrawList& list, const DrawCommand& c, const LineDraw& l, const Mapping& m) {
    if (l.points.size() < 2 || !visible(l.color)) return;
    points_.clear();
    for (Vec2 p : l.points) points_.push_back(m.apply(p));
    // A width of zero or less means a one-pixel line, and the stroke below raises thinner widths
    // to a pixel so distant lines do not vanish.
    const float width = l.width > 0.0f ? l.width * list.pixelsPerUnit(c) : 1.0f;
    scratch_.clear();
    Tessellate::stroke(points_, std::max(width, 1.0f), l.loop, scratch_);
    addPixels(scratch_, l.color);
}

void SdlRenderer::text(const TextDraw& t, const Mapping& m) {
    // Without a text cache, text is left out and the rest of the list still draws.
    if (!text_ || t.text.empty() || !visible(t.color)) return;
    const float pxPerX = m.ex.length();
    const float pxPerY = m.ey.length();
    const float lineHeight = t.size * pxPerY;  // on screen
    // Also protects the divisions below: a line height of at least 1 means pxPerY is not zero, and
    // pxPerX is tested directly.
    if (lineHeight < 1.0f || pxPerX <= 0.0f) return;
    // Rendered at (about) the size it is shown at, so glyphs stay crisp; past the cap it is scaled up.
    const int rendered = renderedHeight(lineHeight);
    // A 45.6 pixel line rendered at 48 gets a scale of 0.95, which takes texture pixels back to
    // screen pixels.
    const float scale = lineHeight / static_cast<float>(rendered);
    const Anchor anchor = split(t.anchor);
    const bool boxed = t.box.x > 0.0f || t.box.y > 0.0f;
    // The wrap width is in rendered pixels, so the scale is divided out: a box 200 pixels wide on
    // screen at scale 0.95 wraps at 210.
    const int wrap = t.wrap && t.box.x > 0.0f ? static_cast<int>(t.box.x * pxPerX / scale) : 0;
    const SdlTextCache::Entry* entry = text_->get(t.text, rendered, wrap, lineAlign(anchor.column));
    if (!entry) return;

    // The block in local units, keeping the glyphs' shape on screen whatever the placement's scale.
    const float w = static_cast<float>(entry->width) * scale / pxPerX;
    // Width and height are divided by their own axis scale, which m.apply multiplies back in, so a
    // stretched placement does not distort the letters.
    const float h = static_cast<float>(entry->height) * scale / pxPerY;
    float left = 0.0f;
    float top = 0.0f;
    if (boxed) {
        // The box is centred on the placement's origin and the text is aligned inside it. With a
        // box 10 wide and text 4 wide, right alignment starts at 1 and ends at the box's edge, 5.
        left = anchor.column == 0 ? -t.box.x * 0.5f : anchor.column == 1 ? -w * 0.5f : t.box.x * 0.5f - w;
        // top is the block's upper edge with y pointing up, so lower alignment starts from the
        // box's bottom and adds the text height.
        top = anchor.row == 0 ? t.box.y * 0.5f : anchor.row == 1 ? h * 0.5f : -t.box.y * 0.5f + h;
    } else {
        // Without a box the origin itself is the anchor: text starts at it, is centred on it or
        // ends at it.
        left = anchor.column == 0 ? 0.0f : anchor.column == 1 ? -w * 0.5f : -w;
        top = anchor.row == 0 ? 0.0f : anchor.row == 1 ? h * 0.5f : h;
    }
    // Local y is up and screen y down, so an unmirrored placement has a negative determinant on screen;
    // a mirrored one (a character turned round) still reads left to right.
    const bool mirrored = m.ex.x * m.ey.y - m.ex.y * m.ey.x > 0.0f;
    // Running the texture backwards cancels the mirroring of the quad.
    const float u0 = mirrored ? 1.0f : 0.0f;
    const float u1 = mirrored ? 0.0f : 1.0f;
    // Text has its own texture and skips the batch, so shapes queued earlier are sent first to
    // stay underneath.
    flush();
    // The shift is added after the mapping and so counts in screen pixels, unaffected by the
    // placement's rotation or scale.
    auto drawQuad = [&](Color tint, Vec2 shift) {
        const SDL_Color color = toSdl(tint);
        auto vertex = [&](Vec2 local, float u, float v) {
            const Vec2 p = m.apply(local) + shift;
            return SDL_Vertex{{p.x, p.y}, color, {u, v}};
        };
        const SDL_Vertex tl = vertex({left, top}, u0, 0.0f);
        const SDL_Vertex tr = vertex({left + w, top}, u1, 0.0f);
        const SDL_Vertex br = vertex({left + w, top - h}, u1, 1.0f);
        const SDL_Vertex bl = vertex({left, top - h}, u0, 1.0f);
        const SDL_Vertex quad[6] = {tl, tr, br, tl, br, bl};
        SDL_RenderGeometry(renderer_, entry->texture, quad, 6, nullptr, 0);
        triangles_ += 2;
    };
    if (visible(t.outline)) {
        // Eight shifted copies under the text make a rim that grows with the type, at least a pixel.
        const float d = std::max(1.0f, lineHeight / 18.0f);
        constexpr Vec2 kRim[8] = {{1, 0},       {-1, 0},       {0, 1},        {0, -1},
                                  {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
        // The outline copies come first so the main text covers their middle; a 36 pixel line gets
        // a rim of 2 pixels.
        for (Vec2 dir : kRim) drawQuad(t.outline, dir * d);
    }
    drawQuad(t.color, {});
}

void SdlRenderer::image(const ImageDraw& i, const Mapping& m) {
    if (!visible(i.color)) return;
    if (const Picture* picture = i.picture.get()) {
        for (const Picture::Mesh& mesh : picture->meshes()) {
            scratch_.clear();
            // The mesh points are scaled by the image's size before clipFill, which is given that
            // same size and so needs them in local units.
            for (Vec2 p : mesh.triangles) scratch_.push_back({p.x * i.size.x, p.y * i.size.y});
            Tessellate::clipFill(scratch_, i.fillMethod, i.fillAmount, i.size);
            addLocal(scratch_, m, times(i.color, mesh.shade));
        }
        return;
    }
    // An image with no picture becomes a plain box in its colour, still cut to the fill amount;
    // the house card's progress bar is drawn this way.
    outline_ = Tessellate::shapeOutline(ShapeKind::Box, i.size);
    scratch_.clear();
    Tessellate::fillConvex(outline_, scratch_);
    Tessellate::clipFill(scratch_, i.fillMethod, i.fillAmount, i.size);
    addLocal(scratch_, m, i.color);
}

void SdlRenderer::darkness(const DrawList& list, const DrawCommand& c, const DarknessDraw& d,
                           const Mapping& m) {
    const SDL_Color dark = toSdl(d.color);
    if (dark.a == 0) return;
    const float ppu = list.pixelsPerUnit(c);
    const Vec2 centre = m.origin;
    const float clear = d.radius * ppu;
    // Kept no smaller than the clear radius, so a negative softness gives a hard edge. A radius of
    // 3 and softness of 1 at 50 pixels per unit give 150 and 200.
    const float fade = std::max(clear, (d.radius + d.softness) * ppu);
    // Far enough that the outer polygon still covers every corner of the window.
    float reach = 0.0f;
    for (Vec2 corner : {Vec2{0.0f, 0.0f}, Vec2{viewport_.x, 0.0f}, viewport_, Vec2{0.0f, viewport_.y}})
        reach = std::max(reach, (corner - centre).length());
    if (clear >= reach) return;  // the whole window is inside the clear area
    const int segments = segmentsFor(fade);
    // A polygon's sides lie nearer the centre than its corners, by the cosine of half a segment's
    // angle. Dividing by it pushes the sides out to reach: for 16 segments and a reach of 1000,
    // about 1020 plus the 2 pixel margin.
    const float cover = reach / std::cos(3.14159265f / static_cast<float>(segments)) + 2.0f;
    // Keeps the dark colour and clears only its alpha, so the blend across the soft edge does not
    // shift in hue.
    SDL_Color none = dark;
    none.a = 0;
    // Two rings of quads: clear to dark across the soft edge, then dark out past the window.
    const auto band = [&](float inner, float outer, SDL_Color in, SDL_Color out) {
        // Skips an empty ring: the soft one when softness is zero, or the outer one when the fade
        // already ends beyond cover.
        if (outer <= inner) return;
        for (int k = 0; k < segments; ++k) {
            // Both rings use the same angles, so the outer corners of the first meet the inner
            // corners of the second without gaps.
            const float a0 = 6.28318531f * static_cast<float>(k) / static_cast<float>(segments);
            const float a1 = 6.28318531f * static_cast<float>(k + 1) / static_cast<float>(segments);
            const Vec2 u0{std::cos(a0), std::sin(a0)};
            const Vec2 u1{std::cos(a1), std::sin(a1)};
            const Vec2 i0 = centre + u0 * inner;
            const Vec2 i1 = centre + u1 * inner;
            const Vec2 o0 = centre + u0 * outer;
            const Vec2 o1 = centre + u1 * outer;
            const SDL_Vertex quad[6] = {{{i0.x, i0.y}, in, {0, 0}},  {{o0.x, o0.y}, out, {0, 0}},
                                        {{o1.x, o1.y}, out, {0, 0}}, {{i0.x, i0.y}, in, {0, 0}},
                                        {{o1.x, o1.y}, out, {0, 0}}, {{i1.x, i1.y}, in, {0, 0}}};
            batch_.insert(batch_.end(), std::begin(quad), std::end(quad));
        }
    };
    band(clear, fade, none, dark);
    band(fade, cover, dark, dark);
}

void SdlRenderer::banner(const DrawList& list) {
    const BannerSlot& b = list.banner;
    if (!b.visible || b.height <= 0.0f) return;
    // Built as screen commands so the strip draws exactly like the widgets above it.
    const float w = list.windowSize.x;
    // A banner taller than the window is cut to the window's height; its lower edge sits on the
    // window's bottom.
    const float h = std::min(b.height, list.windowSize.y);
    const Vec2 center{w * 0.5f, list.windowSize.y - h * 0.5f};
    std::vector<DrawCommand> strip;
    DrawCommand back;
    back.space = DrawSpace::Screen;
    back.placement.origin = center;
    back.placement.axisY = {0.0f, -1.0f};
    ShapeDraw box;
    box.size = {w, h};
    box.material.color = b.background;
    back.item = box;
    strip.push_back(back);
    if (b.picture) {
        // Copying back carries over the screen space and the flipped y axis, so only the origin
        // and the item have to change.
        DrawCommand icon = back;
        icon.placement.origin = {h * 0.5f, center.y};
        // For a strip 50 pixels high the picture is 40 square and centred 25 from the left,
        // leaving 5 pixels around it.
        icon.item = ImageDraw{b.picture, Color::white(), {h * 0.8f, h * 0.8f}, FillMethod::None, 1.0f};
        strip.push_back(icon);
    }
    if (!b.text.empty()) {
        DrawCommand label = back;
        // The box spans the full strip, so the text is centred on the window and does not move
        // when a picture is present.
        label.item = TextDraw{b.text, h * 0.45f, Color::white(), TextAnchor::MiddleCenter, {w, h}, false};
        strip.push_back(label);
    }
    drawCommands(list, strip);
}

void SdlRenderer::addLocal(const std::vector<Vec2>& triangles, const Mapping& m, Color color) {
    const SDL_Color c = toSdl(color);
    // Tested after conversion to bytes, as an alpha above zero can still round to 0 and would add
    // triangles that show nothing.
    if (c.a == 0) return;
    for (Vec2 p : triangles) {
        const Vec2 s = m.apply(p);
        batch_.push_back(SDL_Vertex{{s.x, s.y}, c, {0.0f, 0.0f}});
    }
}

// Takes points already in screen pixels, such as strokes, where addLocal maps them first; mixing
// the two up would apply the placement twice or not at all.
void SdlRenderer::addPixels(const std::vector<Vec2>& triangles, Color color) {
    const SDL_Color c = toSdl(color);
    if (c.a == 0) return;
    for (Vec2 p : triangles) batch_.push_back(SDL_Vertex{{p.x, p.y}, c, {0.0f, 0.0f}});
}

void SdlRenderer::flush() {
    // Only whole triangles are sent: with 8 vertices queued, 6 are drawn and the other 2 are
    // dropped by the clear below.
    const std::size_t count = batch_.size() - batch_.size() % 3;
    if (count > 0) {
        // The batch has one null texture, which is why the texture coordinates of its vertices can
        // stay at zero.
        SDL_RenderGeometry(renderer_, nullptr, batch_.data(), static_cast<int>(count), nullptr, 0);
        triangles_ += count / 3;
    }
    batch_.clear();
}

}  // namespace tenacts
