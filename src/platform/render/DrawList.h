// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec2.h"
#include "platform/render/FillMethod.h"
#include "platform/render/Material.h"
#include "platform/render/Picture.h"
#include "platform/render/ShapeKind.h"
#include "platform/render/TextAnchor.h"

namespace tenacts {

/// World commands are in world units (the back end applies the camera); screen commands are
/// already in window pixels with the origin at the top-left.
enum class DrawSpace { World, Screen };

/// Where a command's local units land in its space: local (x, y) goes to
/// origin + axisX * x + axisY * y. Local units are y up in both spaces (screen placements point
/// axisY downwards), so a picture or a shape reads the same way up everywhere.
struct Placement {
    Vec2 origin;
    Vec2 axisX{1.0f, 0.0f};
    Vec2 axisY{0.0f, 1.0f};
    /// World depth (larger is farther); only sorting uses it.
    float z = 0.0f;

    /// Local units to the command's space.
    constexpr Vec2 apply(Vec2 local) const { return origin + axisX * local.x + axisY * local.y; }
    /// Degrees, counter-clockwise, of the local x axis.
    float rotationDegrees() const;
    /// Lengths of the two axes; x is negative when the placement is mirrored.
    Vec2 scale() const;
};

/// A filled (and optionally outlined) shape of `size` local units centred on the placement origin.
struct ShapeDraw {
    ShapeKind shape = ShapeKind::Box;
    Vec2 size{1.0f, 1.0f};
    /// Local units; RoundedBox only.
    float cornerRadius = 0.0f;
    /// Fill colour (alpha already includes the renderer's alpha), pattern and its scroll.
    Material material;
    Color outline = Color::clear();
    /// Units of the command's space (world units or pixels), not scaled by the placement; 0: none.
    float outlineWidth = 0.0f;
};

/// A stroke through local points.
struct LineDraw {
    std::vector<Vec2> points;
    /// Units of the command's space (world units or pixels); 0 draws one pixel wide.
    float width = 0.0f;
    Color color = Color::white();
    /// Joins the last point back to the first.
    bool loop = false;
};

/// A block of text. With a zero `box` the anchor point of the text sits on the placement origin;
/// otherwise the text is aligned by `anchor` inside a box of that size centred on the origin.
struct TextDraw {
    std::string text;
    /// Line height in local units.
    float size = 1.0f;
    Color color = Color::white();
    TextAnchor anchor = TextAnchor::MiddleCenter;
    /// Local units; zero for world text.
    Vec2 box;
    /// Break lines at the box's width.
    bool wrap = false;
    /// Drawn as a thin rim round every glyph so the text reads over any background; clear for none.
    Color outline = Color::clear();
};

/// A picture stretched over `size` local units centred on the origin (a plain box when `picture` is
/// null), tinted by `color` and cut by the fill (Tessellate::clipFill).
struct ImageDraw {
    Ref<Picture> picture;
    Color color = Color::white();
    Vec2 size{1.0f, 1.0f};
    FillMethod fillMethod = FillMethod::None;
    /// 0 to 1, already clamped.
    float fillAmount = 1.0f;
};

/// Darkness over the whole window except a round clear area about the placement origin: clear within
/// `radius`, fading into `color` over `softness` more (units of the command's space, along its x axis).
struct DarknessDraw {
    Color color = Color::black();
    float radius = 0.0f;
    float softness = 0.0f;
};

/// One thing to draw.
struct DrawCommand {
    DrawSpace space = DrawSpace::World;
    Placement placement;
    std::variant<ShapeDraw, LineDraw, TextDraw, ImageDraw, DarknessDraw> item;
    /// The renderer, widget or guide-drawing component it came from (null once that is destroyed).
    Ref<const Component> source;
};

/// What the camera sees this frame: the world rectangle mapped onto the window.
struct CameraView {
    /// World units.
    Vec2 center;
    /// World units from the bottom to the top edge of the window.
    float viewHeight = 10.0f;
    /// Window pixels.
    Vec2 viewport{1280.0f, 720.0f};
    Color background{0.08f, 0.09f, 0.12f, 1.0f};

    /// Pixels per world unit; 0 for an empty window or view.
    float pixelsPerUnit() const {
        return viewHeight > 0.0f && viewport.y > 0.0f ? viewport.y / viewHeight : 0.0f;
    }
    /// World units to window pixels (origin top-left, y down), and back.
    Vec2 worldToScreen(Vec2 world) const;
    Vec2 screenToWorld(Vec2 screen) const;
};

/// A strip the front end fills itself (the advertising banner, a house card): the draw list only
/// carries it to the back end, which draws it above everything but the fade.
struct BannerSlot {
    bool visible = false;
    std::string text;
    Ref<Picture> picture;
    /// Pixels, along the bottom edge of the window.
    float height = 0.0f;
    Color background = Color::black();

    bool operator==(const BannerSlot&) const = default;
};

/// Everything one frame shows, in drawing order: world commands, then guides, then UI, then the
/// banner and the fade. Built by DrawListBuilder after the late update; back ends only rasterise it
/// and tests assert on it without a window.
struct DrawList {
    CameraView camera;
    /// Window pixels.
    Vec2 windowSize{1280.0f, 720.0f};
    /// What may cover a pixel of the view: renderers wholly outside it are left out.
    std::vector<DrawCommand> world;
    std::vector<DrawCommand> guides;
    std::vector<DrawCommand> ui;
    BannerSlot banner;
    /// The full-window fade drawn last: 0 shows the frame, 1 covers it with `overlayColor`.
    float overlayAlpha = 0.0f;
    Color overlayColor = Color::black();

    /// Empties the lists and the hooks, keeping their storage.
    void clear();
    /// Where a command's local point lands in the window, in pixels.
    Vec2 toScreen(const DrawCommand& command, Vec2 local) const;
    /// Pixels per unit of a command's space: the camera's scale for world commands, 1 for screen ones.
    float pixelsPerUnit(const DrawCommand& command) const;
};

}  // namespace tenacts
