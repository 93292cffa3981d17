// SPDX-License-Identifier: MIT
// The desktop's rasteriser, drawn offscreen into a software renderer: no window or display needed.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/Picture.h"
#include "platform/render/sdl/SdlRenderer.h"
#include "platform/render/sdl/SdlTextCache.h"
#include "support/Rgb.h"

namespace tenacts::testing {
namespace {

/// How far a pixel may stray from the colour drawn (blending and rounding).
constexpr int kTolerance = 3;

bool near(Rgb a, Rgb b, int tolerance = kTolerance) {
    return closeTo(a, b, tolerance);
}

constexpr Rgb kBackground{20, 40, 80};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlack{0, 0, 0};

/// A 200 x 100 pixel frame whose camera shows 10 world units from bottom to top: 10 pixels per unit,
/// the world origin at pixel (100, 50).
class SdlRendererFrame : public ::testing::Test {
protected:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 100;

    void SetUp() override {
        if (!TTF_WasInit()) {
            ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        }
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface_, nullptr) << SDL_GetError();
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(sdl_, nullptr) << SDL_GetError();
        text_ = std::make_unique<SdlTextCache>(sdl_);
        renderer_ = std::make_unique<SdlRenderer>(sdl_, text_.get());
        list.windowSize = {kWidth, kHeight};
        list.camera.center = {0.0f, 0.0f};
        list.camera.viewHeight = 10.0f;
        list.camera.viewport = {kWidth, kHeight};
        list.camera.background = Color(20 / 255.0f, 40 / 255.0f, 80 / 255.0f);
    }

    void TearDown() override {
        renderer_.reset();
        text_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
    }

    void draw() { renderer_->draw(list); }

    Rgb pixel(int x, int y) const {
        Uint32 value = 0;
        const SDL_Rect one{x, y, 1, 1};
        EXPECT_EQ(SDL_RenderReadPixels(sdl_, &one, SDL_PIXELFORMAT_ARGB8888, &value, 4), 0) << SDL_GetError();
        return {static_cast<int>((value >> 16) & 0xff), static_cast<int>((value >> 8) & 0xff),
                static_cast<int>(value & 0xff)};
    }

    /// Pixels within the rectangle that differ from `from`.
    int countDifferent(int x0, int y0, int x1, int y1, Rgb from) const {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) n += near(pixel(x, y), from, 8) ? 0 : 1;
        }
        return n;
    }

    static DrawCommand world(Vec2 at, float degrees = 0.0f) {
        DrawCommand c;
        c.space = DrawSpace::World;
        const float r = degrees * 3.14159265f / 180.0f;
        c.placement.origin = at;
        c.placement.axisX = {std::cos(r), std::sin(r)};
        c.placement.axisY = {-std::sin(r), std::cos(r)};
        return c;
    }

    static DrawCommand screen(Vec2 at) {
        DrawCommand c;
        c.space = DrawSpace::Screen;
        c.placement.origin = at;
        c.placement.axisY = {0.0f, -1.0f};
        return c;
    }

    static ShapeDraw filled(ShapeKind kind, Vec2 size, Color color) {
        ShapeDraw s;
        s.shape = kind;
        s.size = size;
        s.material.color = color;
        return s;
    }

    DrawList list;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlTextCache> text_;
    std::unique_ptr<SdlRenderer> renderer_;
};

TEST_F(SdlRendererFrame, FillsShapesWhereTheCameraPutsThem) {
    struct Case {
        const char* name;
        DrawCommand command;
        std::vector<std::pair<int, int>> inside;
        std::vector<std::pair<int, int>> outside;
    };
    auto with = [](DrawCommand c, ShapeDraw s) {
        c.item = s;
        return c;
    };
    const std::vector<Case> cases = {
        // World (2, 1), 4 x 2 units: pixels 100..140 across, 30..50 down.
        {"box",
         with(world({2, 1}), filled(ShapeKind::Box, {4, 2}, Color::red())),
         {{101, 31}, {120, 40}, {138, 48}},
         {{97, 40}, {143, 40}, {120, 27}, {120, 53}}},
        // Turned 45 degrees, a 4 x 4 box is a diamond: the square's corners are left bare.
        {"rotated box",
         with(world({0, 0}, 45.0f), filled(ShapeKind::Box, {4, 4}, Color::red())),
         {{100, 50}, {125, 50}, {100, 24}},
         {{118, 32}, {82, 68}, {132, 50}}},
        // A circle of radius 20 pixels fills its middle but not the corners of its square.
        {"circle",
         with(world({0, 0}), filled(ShapeKind::Circle, {4, 4}, Color::red())),
         {{100, 50}, {118, 50}, {100, 32}},
         {{117, 33}, {83, 67}, {123, 50}}},
        // A triangle points up: its top corners are empty.
        {"triangle",
         with(world({0, 0}), filled(ShapeKind::Triangle, {4, 4}, Color::red())),
         {{100, 35}, {85, 68}, {115, 68}},
         {{83, 33}, {117, 33}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.world = {c.command};
        draw();
        for (auto [x, y] : c.inside)
            EXPECT_TRUE(near(pixel(x, y), kRed)) << x << "," << y << " " << pixel(x, y);
        for (auto [x, y] : c.outside) {
            EXPECT_TRUE(near(pixel(x, y), kBackground)) << x << "," << y << " " << pixel(x, y);
        }
    }
}

TEST_F(SdlRendererFrame, StrokesLinesWithTheirWidthInWorldUnits) {
    DrawCommand c = world({0, 0});
    c.item = LineDraw{{{-5, 0}, {5, 0}, {5, 3}}, 0.6f, Color::red(), false};
    list.world = {c};
    draw();
    // 6 pixels wide about row 50, then up the right-hand side.
    EXPECT_TRUE(near(pixel(100, 50), kRed));
    EXPECT_TRUE(near(pixel(100, 48), kRed));
    EXPECT_TRUE(near(pixel(100, 52), kRed));
    EXPECT_TRUE(near(pixel(100, 55), kBackground));
    EXPECT_TRUE(near(pixel(100, 44), kBackground));
    EXPECT_TRUE(near(pixel(150, 30), kRed));
    EXPECT_TRUE(near(pixel(140, 30), kBackground));  // not closed back to the start
}

TEST_F(SdlRendererFrame, BlendsByAlphaAndCoversTheFrameWithTheFade) {
    DrawCommand half = world({0, 0});
    half.item = filled(ShapeKind::Box, {20, 10}, Color(1, 0, 0, 0.5f));
    list.world = {half};
    draw();
    EXPECT_TRUE(near(pixel(100, 50), {(255 + 20) / 2, 40 / 2, 80 / 2}, 4)) << pixel(100, 50);

    list.world.clear();
    list.overlayAlpha = 1.0f;
    draw();
    EXPECT_TRUE(near(pixel(0, 0), kBlack));
    EXPECT_TRUE(near(pixel(199, 99), kBlack));

    list.overlayAlpha = 0.5f;
    list.overlayColor = Color::white();
    draw();
    EXPECT_TRUE(near(pixel(10, 10), {(255 + 20) / 2, (255 + 40) / 2, (255 + 80) / 2}, 4)) << pixel(10, 10);
}

TEST_F(SdlRendererFrame, DarkensAllButAClearAreaThatFadesOut) {
    DrawCommand floor = world({0, 0});
    floor.item = filled(ShapeKind::Box, {20, 10}, Color::red());
    DrawCommand dark = world({-4, 0});  // pixel (60, 50); clear for 30 pixels, fading over 10 more
    dark.item = DarknessDraw{Color::black(), 3.0f, 1.0f};
    DrawCommand label = screen({190, 10});
    label.item = filled(ShapeKind::Box, {10, 10}, Color::green());
    list.world = {floor, dark};
    list.ui = {label};
    draw();
    EXPECT_TRUE(near(pixel(60, 50), kRed));
    EXPECT_TRUE(near(pixel(60, 22), kRed)) << pixel(60, 22);  // 28 pixels away
    EXPECT_TRUE(near(pixel(60, 50 + 42), kBlack)) << pixel(60, 92);
    const Rgb edge = pixel(60 + 35, 50);  // half way through the fade
    EXPECT_GT(edge.r, 60) << edge;
    EXPECT_LT(edge.r, 200) << edge;
    for (auto [x, y] : {std::pair{0, 0}, {199, 0}, {0, 99}, {199, 99}, {150, 50}})
        EXPECT_TRUE(near(pixel(x, y), kBlack)) << x << "," << y << " " << pixel(x, y);
    EXPECT_TRUE(near(pixel(190, 10), {0, 255, 0}));  // the interface stays above it

    // Far off to one side the window is all dark; a clear area wider than the window leaves it all lit.
    list.ui.clear();
    list.world[1].placement.origin = {60, 0};
    draw();
    EXPECT_EQ(countDifferent(0, 0, kWidth, kHeight, kBlack), 0);
    list.world[1].placement.origin = {0, 0};
    std::get<DarknessDraw>(list.world[1].item).radius = 12.0f;
    draw();
    EXPECT_EQ(countDifferent(0, 0, kWidth, kHeight, kRed), 0);
}

TEST_F(SdlRendererFrame, OutlinesShapesAndDrawsHairlinesOnlyForGuides) {
    DrawCommand c = world({0, 0});
    ShapeDraw s = filled(ShapeKind::Box, {6, 6}, Color::red());
    s.outline = Color::green();
    s.outlineWidth = 0.4f;  // 4 pixels, centred on the edge at x = 130
    c.item = s;
    list.world = {c};
    draw();
    EXPECT_TRUE(near(pixel(130, 50), {0, 255, 0}));
    EXPECT_TRUE(near(pixel(131, 50), {0, 255, 0}));
    EXPECT_TRUE(near(pixel(100, 50), kRed));
    EXPECT_TRUE(near(pixel(136, 50), kBackground));

    // A guide's wire box has no width and still shows; the same in the world has no outline.
    ShapeDraw wire = filled(ShapeKind::Box, {6, 6}, Color::clear());
    wire.outline = Color::green();
    c.item = wire;
    list.world = {c};
    draw();
    EXPECT_EQ(countDifferent(60, 10, 140, 90, kBackground), 0);
    list.world.clear();
    list.guides = {c};
    draw();
    EXPECT_GT(countDifferent(125, 20, 135, 80, kBackground), 40);
    EXPECT_TRUE(near(pixel(100, 50), kBackground));
}

TEST_F(SdlRendererFrame, ScrollsPatternsByTheTextureOffset) {
    DrawCommand c = world({0, 0});
    ShapeDraw s = filled(ShapeKind::Box, {20, 10}, Color::red());
    s.material.pattern = Pattern::Checker;
    s.material.patternColor = Color::black();
    s.material.patternCell = 1.0f;  // 10-pixel squares
    auto rowAt = [&](Vec2 offset) {
        s.material.textureOffset = offset;
        c.item = s;
        list.world = {c};
        draw();
        std::string row;
        for (int x = 5; x < 200; x += 10) row += near(pixel(x, 55), kBlack) ? '#' : '.';
        return row;
    };
    const std::string still = rowAt({0, 0});
    EXPECT_NE(still.find('#'), std::string::npos);
    EXPECT_NE(still.find('.'), std::string::npos);
    EXPECT_NE(rowAt({0.5f, 0}), still);     // half a square moves every edge
    EXPECT_NE(rowAt({1.0f, 0}), still);     // one square swaps the colours
    EXPECT_EQ(rowAt({2.0f, 0}), still);     // two squares look the same again
    EXPECT_EQ(rowAt({2000.0f, 0}), still);  // however far it has scrolled

    s.material.pattern = Pattern::Stripes;
    const std::string stripes = rowAt({0, 0});
    EXPECT_EQ(rowAt({1.0f, 0}), stripes);
    EXPECT_NE(rowAt({0.5f, 0}), stripes);
}

TEST_F(SdlRendererFrame, LaysBricksInRowsOffsetByHalfABrick) {
    DrawCommand c = world({0, 0});
    ShapeDraw s = filled(ShapeKind::Box, {20, 10}, Color::red());
    s.material.pattern = Pattern::Bricks;
    s.material.patternColor = Color::black();
    s.material.patternCell = 2.0f;  // bricks 40 by 20 pixels, the mortar about 3 pixels
    c.item = s;
    list.world = {c};
    draw();
    auto row = [&](int y) {
        std::string r;
        for (int x = 1; x < 200; x += 2) r += near(pixel(x, y), kBlack) ? '#' : '.';
        return r;
    };
    const std::string lower = row(80);                           // inside one row of bricks
    const std::string upper = row(60);                           // inside the next row up
    EXPECT_NE(lower.find('#'), std::string::npos);               // head joints cross the row
    EXPECT_GT(std::count(lower.begin(), lower.end(), '.'), 80);  // mostly brick
    EXPECT_NE(lower, upper);                                     // the next row's joints are offset
    EXPECT_EQ(row(80), row(40));                                 // and every other row lines up again
}

TEST_F(SdlRendererFrame, DrawsScreenCommandsYUpAndCutsFilledImages) {
    DrawCommand c = screen({50, 50});
    c.item = ImageDraw{{}, Color::red(), {40, 20}, FillMethod::Horizontal, 0.5f};
    list.ui = {c};
    draw();
    EXPECT_TRUE(near(pixel(35, 50), kRed));         // the left half is filled
    EXPECT_TRUE(near(pixel(65, 50), kBackground));  // the right half is cut away

    // A picture's upper half is shaded darker: on screen that is the top.
    PictureShape whole;
    whole.points = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    PictureShape upper;
    upper.points = {{-0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    upper.shade = Color::black();
    Picture picture("half", {whole, upper});
    c.item = ImageDraw{Ref<Picture>(picture), Color::red(), {40, 40}, FillMethod::None, 1.0f};
    list.ui = {c};
    draw();
    EXPECT_TRUE(near(pixel(50, 40), kBlack));
    EXPECT_TRUE(near(pixel(50, 60), kRed));
}

TEST_F(SdlRendererFrame, DrawsTextAnchoredAtItsPoint) {
    if (!text_->hasFont()) GTEST_SKIP() << "no font at " << SdlTextCache::kDefaultFont;
    DrawCommand c = screen({100, 50});
    c.item = TextDraw{"Hello", 20.0f, Color::white(), TextAnchor::UpperLeft, {}, false};
    list.ui = {c};
    draw();
    // Everything lit lies right of and below the anchor, within a line of 20 pixels.
    EXPECT_GT(countDifferent(100, 50, 200, 72, kBackground), 40);
    EXPECT_EQ(countDifferent(0, 0, 98, 100, kBackground), 0);
    EXPECT_EQ(countDifferent(0, 0, 200, 48, kBackground), 0);

    // Centred in a box: lit on both sides of the middle.
    c.item = TextDraw{"Hello", 20.0f, Color::white(), TextAnchor::MiddleCenter, {200, 100}, false};
    list.ui = {c};
    draw();
    EXPECT_GT(countDifferent(70, 40, 100, 60, kBackground), 20);
    EXPECT_GT(countDifferent(100, 40, 130, 60, kBackground), 20);
    EXPECT_EQ(countDifferent(0, 0, 200, 30, kBackground), 0);
}

TEST_F(SdlRendererFrame, RimsTextWithItsOutlineColour) {
    if (!text_->hasFont()) GTEST_SKIP() << "no font at " << SdlTextCache::kDefaultFont;
    DrawCommand c = screen({100, 50});
    TextDraw t{"Hello", 20.0f, Color::white(), TextAnchor::MiddleCenter, {}, false};
    auto blackPixels = [&] {
        c.item = t;
        list.ui = {c};
        draw();
        int n = 0;
        for (int y = 30; y < 70; ++y)
            for (int x = 50; x < 150; ++x) n += near(pixel(x, y), kBlack) ? 1 : 0;
        return n;
    };
    EXPECT_EQ(blackPixels(), 0);
    t.outline = Color::black();
    EXPECT_GT(blackPixels(), 40);  // a rim round every glyph
}

TEST_F(SdlRendererFrame, KeepsOneTextureAcrossColoursAndFreesUnusedOnes) {
    if (!text_->hasFont()) GTEST_SKIP() << "no font at " << SdlTextCache::kDefaultFont;
    DrawCommand c = screen({100, 50});
    for (float alpha : {1.0f, 0.8f, 0.6f, 0.4f}) {
        c.item = TextDraw{"Fading", 16.0f, Color(1, 1, 0, alpha), TextAnchor::MiddleCenter, {}, false};
        list.ui = {c};
        draw();
        text_->endFrame();
    }
    EXPECT_EQ(text_->size(), 1u);
    list.ui.clear();
    for (std::uint64_t i = 0; i <= SdlTextCache::kKeepFrames; ++i) {
        draw();
        text_->endFrame();
    }
    EXPECT_EQ(text_->size(), 0u);
    EXPECT_EQ(text_->get("", 16), nullptr);
}

}  // namespace
}  // namespace tenacts::testing
