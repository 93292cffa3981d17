// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vec2.h"
#include "platform/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace tenacts {

class SdlTextCache;

/// Rasterises a DrawList with an SDL renderer: shapes, pattern marks, outlines, strokes and pictures
/// as coloured triangles (SDL_RenderGeometry), text through the text cache, then the banner and the
/// fade. It keeps no state between frames but its scratch buffers. Main thread only.
class SdlRenderer {
public:
    /// Draws with `renderer`; `text` may be null (then no text is drawn). Both must outlive this.
    SdlRenderer(SDL_Renderer* renderer, SdlTextCache* text);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// Draws a whole frame into the renderer's current viewport, which must be `list.windowSize` pixels:
    /// the camera's background, the world, the guides, the UI, the banner, the fade. Does not present.
    void draw(const DrawList& list);
    /// Draws `commands` (world ones through the list's camera) over what is there: the front end's own
    /// overlays. With `hairlines`, shape outlines of width 0 are one pixel wide instead of absent (guides).
    void drawCommands(const DrawList& list, const std::vector<DrawCommand>& commands, bool hairlines = false);
    /// Covers `size` pixels from the viewport's corner with `color` at opacity `alpha` (0 to 1).
    void drawVeil(Vec2 size, Color color, float alpha);

    /// Triangles sent since the last draw() began (benchmarks, the frame overlay).
    std::size_t trianglesDrawn() const { return triangles_; }

private:
    /// A command's local units to viewport pixels: origin + ex * x + ey * y.
    struct Mapping {
        Vec2 origin;
        Vec2 ex;
        Vec2 ey;
        Vec2 apply(Vec2 p) const { return origin + ex * p.x + ey * p.y; }
        /// Viewport pixels back to local units (the origin when the mapping is flat).
        Vec2 inverse(Vec2 s) const;
    };

    void command(const DrawList& list, const DrawCommand& c, bool hairlines);
    void shape(const DrawList& list, const DrawCommand& c, const ShapeDraw& s, const Mapping& m,
               bool hairlines);
    void line(const DrawList& list, const DrawCommand& c, const LineDraw& l, const Mapping& m);
    void text(const TextDraw& t, const Mapping& m);
    void image(const ImageDraw& i, const Mapping& m);
    void darkness(const DrawList& list, const DrawCommand& c, const DarknessDraw& d, const Mapping& m);
    void banner(const DrawList& list);

    /// Queues local-unit triangles mapped to the viewport, or viewport-pixel ones as they are.
    void addLocal(const std::vector<Vec2>& triangles, const Mapping& m, Color color);
    void addPixels(const std::vector<Vec2>& triangles, Color color);
    /// Sends the queued triangles (before anything textured, and at the end).
    void flush();

    SDL_Renderer* renderer_;
    SdlTextCache* text_;
    Vec2 viewport_;
    std::size_t triangles_ = 0;
    std::vector<SDL_Vertex> batch_;
    std::vector<Vec2> outline_;
    std::vector<Vec2> scratch_;
    std::vector<Vec2> points_;
};

}  // namespace tenacts
