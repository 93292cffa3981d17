// SPDX-License-Identifier: MIT
#include "platform/render/PictureLibrary.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/engine/Mathf.h"

namespace tenacts {

namespace {

using Kind = PictureShape::Kind;
using Points = std::vector<Vec2>;

// Builds the game's icons from small lists of vector shapes and finds them again by name. Helpers
// turn coordinates, arcs and curves into PictureShape values; the constructor hands each finished
// list to add(), which owns the Picture and files it under its name, and find() searches those
// entries. Shapes are drawn in list order, so a dark detail must come after the body it sits on.
// Entries hold bare pointers to what pictures_ owns, so the two lists have to change together.
constexpr Color kFull = Color::white();
// Cut-outs (keyholes, eyes) and a softer second tone, as shares of the tint.
constexpr Color kDark{0.18f, 0.18f, 0.2f, 1.0f};
constexpr Color kSoft{0.72f, 0.72f, 0.72f, 1.0f};

// The braces fill PictureShape by position (kind, points, center, radius, width, closed, shade),
// so reordering its fields means changing this and the line, disc and ring helpers too.
PictureShape polygon(Points p, Color shade = kFull) {
    return {Kind::Polygon, std::move(p), {}, 0, 0, false, shade};
}
PictureShape box(float x0, float y0, float x1, float y1, Color shade = kFull) {
    return polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, shade);
}
PictureShape line(Points p, float width, bool closed = false, Color shade = kFull) {
    return {Kind::Polyline, std::move(p), {}, 0, width, closed, shade};
}
PictureShape disc(Vec2 c, float r, Color shade = kFull) {
    return {Kind::Disc, {}, c, r, 0, false, shade};
}
PictureShape ring(Vec2 c, float r, float width, Color shade = kFull) {
    return {Kind::Ring, {}, c, r, width, true, shade};
}

/// Points on a circle from `fromDeg` to `toDeg` (counter-clockwise when increasing), ends included.
Points arc(Vec2 c, float r, float fromDeg, float toDeg, int segments = 16) {
    Points p;
    for (int i = 0; i <= segments; ++i) {
        // From 180 to 0 in 16 segments the step is -11.25 degrees, giving 17 points that run
        // clockwise. `segments` divides here, so it must be at least 1.
        const float a = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(segments)) *
                        Mathf::kDeg2Rad;
        p.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return p;
}

Points join(Points a, const Points& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Points starPoints(float outer, float inner) {
    Points p;
    for (int i = 0; i < 10; ++i) {
        const float a = (90.0f + 36.0f * static_cast<float>(i)) * Mathf::kDeg2Rad;
        const float r = i % 2 == 0 ? outer : inner;
        p.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    return p;
}

/// Scales and centres points to fill `extent` picture units on their longer side.
Points fit(Points p, float extent) {
    Vec2 lo = p.front();
    Vec2 hi = p.front();
    for (Vec2 q : p) {
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    const Vec2 mid = (lo + hi) * 0.5f;
    // One factor for both axes keeps the proportions: an outline 32 wide and 29 high with extent
    // 0.9 is scaled by 0.9 / 32, about 0.028. The points need some spread, as equal ones would
    // divide by zero.
    const float k = extent / std::max(hi.x - lo.x, hi.y - lo.y);
    for (Vec2& q : p) q = (q - mid) * k;
    return p;
}

Points heartPoints() {
    Points p;
    constexpr int kSteps = 48;
    for (int i = 0; i < kSteps; ++i) {
        const float t = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSteps;
        const float s = std::sin(t);
        // This curve's x runs from -16 to 16, far outside picture units, so the points are of use
        // only after fit() brings them to 0.9 wide.
        p.push_back({16.0f * s * s * s, 13.0f * std::cos(t) - 5.0f * std::cos(2 * t) -
                                            2.0f * std::cos(3 * t) - std::cos(4 * t)});
    }
    return fit(std::move(p), 0.9f);
}

Points gearPoints() {
    Points p;
    for (int k = 0; k < 8; ++k) {
        const float base = 45.0f * static_cast<float>(k);
        // Root, tip, tip, root in rising angle, so the outline goes round once without crossing
        // itself. Tooth 0 spans -14 to 14 degrees and tooth 1 starts at 45 - 14 = 31, which leaves
        // 17 degrees of root between them.
        for (auto [offset, r] : {std::pair{-14.0f, 0.34f}, {-8.0f, 0.47f}, {8.0f, 0.47f}, {14.0f, 0.34f}}) {
            const float a = (base + offset) * Mathf::kDeg2Rad;
            p.push_back({std::cos(a) * r, std::sin(a) * r});
        }
    }
    return p;
}

std::vector<PictureShape> padlock(bool open) {
    // Opening lifts the arc's centre from 0.16 to 0.24 and ends the right leg at 0.2, clear of the
    // body's top at 0.06. The left leg starts at 0.06 either way, so the shackle stays attached
    // there.
    const float legTop = open ? 0.24f : 0.16f;
    Points shackle = join({{-0.2f, 0.06f}}, arc({0.0f, legTop}, 0.2f, 180.0f, 0.0f));
    shackle.push_back({0.2f, open ? 0.2f : 0.06f});
    return {line(std::move(shackle), 0.08f), box(-0.32f, -0.44f, 0.32f, 0.06f),
            disc({0.0f, -0.14f}, 0.065f, kDark),
            polygon({{-0.03f, -0.14f}, {0.03f, -0.14f}, {0.045f, -0.3f}, {-0.045f, -0.3f}}, kDark)};
}

std::vector<PictureShape> speaker(bool muted) {
    std::vector<PictureShape> s{polygon({{-0.42f, 0.14f},
                                         {-0.22f, 0.14f},
                                         {0.02f, 0.36f},
                                         {0.02f, -0.36f},
                                         {-0.22f, -0.14f},
                                         {-0.42f, -0.14f}})};
    if (muted) {
        s.push_back(line({{0.16f, 0.14f}, {0.42f, -0.14f}}, 0.07f));
        s.push_back(line({{0.16f, -0.14f}, {0.42f, 0.14f}}, 0.07f));
    } else {
        s.push_back(line(arc({0.02f, 0.0f}, 0.2f, -45.0f, 45.0f, 8), 0.06f));
        s.push_back(line(arc({0.02f, 0.0f}, 0.34f, -45.0f, 45.0f, 10), 0.06f));
    }
    return s;
}

std::vector<PictureShape> restartArrow() {
    constexpr float kHeadDeg = 45.0f;
    const float a = kHeadDeg * Mathf::kDeg2Rad;
    const Vec2 end{std::cos(a) * 0.3f, std::sin(a) * 0.3f};
    const Vec2 radial{std::cos(a), std::sin(a)};
    const Vec2 clockwise{std::sin(a), -std::cos(a)};
    // The stroke runs counter-clockwise from 45 to 330 degrees, leaving a gap of 75. The head sits
    // on its starting end: the base lies across the stroke, from radius 0.17 to 0.43, and the tip
    // points clockwise into the gap, at about (0.33, 0.10).
    return {line(arc({}, 0.3f, kHeadDeg, 330.0f, 24), 0.09f),
            polygon({end + radial * 0.13f, end + clockwise * 0.16f, end - radial * 0.13f})};
}

std::vector<PictureShape> film() {
    std::vector<PictureShape> s{box(-0.46f, -0.32f, 0.46f, 0.32f)};
    for (int i = 0; i < 6; ++i) {
        // Six holes 0.152 apart, centred from x = -0.38 to 0.38; the outermost edges at 0.415 stay
        // inside the strip's 0.46.
        const float x = -0.38f + 0.152f * static_cast<float>(i);
        s.push_back(box(x - 0.035f, 0.2f, x + 0.035f, 0.28f, kDark));
        s.push_back(box(x - 0.035f, -0.28f, x + 0.035f, -0.2f, kDark));
    }
    s.push_back(polygon({{-0.08f, 0.11f}, {0.13f, 0.0f}, {-0.08f, -0.11f}}, kDark));
    return s;
}

}  // namespace

PictureLibrary& PictureLibrary::shared() {
    // The first call runs the constructor and so makes every built-in picture at once, but not
    // their triangles: Picture::meshes() makes those when first asked.
    static PictureLibrary library;
    return library;
}

PictureLibrary::PictureLibrary() {
    auto make = [this](std::string name, std::vector<PictureShape> shapes) {
        add(std::make_unique<Picture>(std::move(name), std::move(shapes)));
    };
    make("star", {polygon(starPoints(0.48f, 0.19f))});
    make("star outline", {line(starPoints(0.4f, 0.16f), 0.06f, true)});
    make("key", {ring({-0.24f, 0.0f}, 0.14f, 0.08f), box(-0.11f, -0.04f, 0.44f, 0.04f),
                 box(0.26f, -0.16f, 0.32f, -0.04f), box(0.36f, -0.13f, 0.42f, -0.04f)});
    make("lock", padlock(false));
    make("padlock open", padlock(true));
    make("heart", {polygon(heartPoints())});
    make("trophy", {ring({-0.3f, 0.24f}, 0.1f, 0.05f), ring({0.3f, 0.24f}, 0.1f, 0.05f),
                    polygon({{-0.3f, 0.42f},
                             {0.3f, 0.42f},
                             {0.26f, 0.16f},
                             {0.14f, 0.02f},
                             {0.05f, -0.03f},
                             {-0.05f, -0.03f},
                             {-0.14f, 0.02f},
                             {-0.26f, 0.16f}}),
                    box(-0.05f, -0.3f, 0.05f, -0.02f), box(-0.22f, -0.44f, 0.22f, -0.3f)});
    // The ribbons come first so that the disc, whose top is at 0.16, covers their lower ends at
    // 0.06.
    make("medal", {polygon({{-0.26f, 0.48f}, {-0.1f, 0.48f}, {0.08f, 0.06f}, {-0.08f, 0.06f}}, kSoft),
                   polygon({{0.26f, 0.48f}, {0.1f, 0.48f}, {-0.08f, 0.06f}, {0.08f, 0.06f}}, kSoft),
                   disc({0.0f, -0.14f}, 0.3f), ring({0.0f, -0.14f}, 0.21f, 0.04f, kSoft)});
    make("arrow", {polygon({{-0.4f, 0.1f},
                            {0.05f, 0.1f},
                            {0.05f, 0.3f},
                            {0.42f, 0.0f},
                            {0.05f, -0.3f},
                            {0.05f, -0.1f},
                            {-0.4f, -0.1f}})});
    make("check", {line({{-0.36f, 0.02f}, {-0.1f, -0.26f}, {0.38f, 0.3f}}, 0.13f)});
    make("cross",
         {line({{-0.32f, -0.32f}, {0.32f, 0.32f}}, 0.13f), line({{-0.32f, 0.32f}, {0.32f, -0.32f}}, 0.13f)});
    make("circle", {disc({}, 0.45f)});
    make("square", {box(-0.42f, -0.42f, 0.42f, 0.42f)});
    make("skull", {disc({0.0f, 0.08f}, 0.36f), box(-0.2f, -0.42f, 0.2f, -0.12f),
                   disc({-0.14f, 0.04f}, 0.09f, kDark), disc({0.14f, 0.04f}, 0.09f, kDark),
                   polygon({{0.0f, -0.05f}, {-0.05f, -0.15f}, {0.05f, -0.15f}}, kDark),
                   box(-0.075f, -0.42f, -0.045f, -0.28f, kDark), box(0.045f, -0.42f, 0.075f, -0.28f, kDark)});
    make("clock", {ring({}, 0.42f, 0.07f), line({{0.0f, 0.0f}, {0.0f, 0.28f}}, 0.06f),
                   line({{0.0f, 0.0f}, {0.2f, 0.0f}}, 0.06f), disc({}, 0.05f)});
    make("speaker", speaker(false));
    make("speaker muted", speaker(true));
    make("gear", {polygon(gearPoints()), disc({}, 0.13f, kDark)});
    make("play", {polygon({{-0.3f, 0.38f}, {0.4f, 0.0f}, {-0.3f, -0.38f}})});
    make("pause", {box(-0.3f, -0.38f, -0.08f, 0.38f), box(0.08f, -0.38f, 0.3f, 0.38f)});
    make("restart", restartArrow());
    make("home", {polygon({{-0.44f, 0.0f},
                           {0.0f, 0.42f},
                           {0.44f, 0.0f},
                           {0.3f, 0.0f},
                           {0.3f, -0.42f},
                           {-0.3f, -0.42f},
                           {-0.3f, 0.0f}}),
                  box(-0.08f, -0.42f, 0.08f, -0.15f, kDark)});
    make("film", film());
    // Has to follow the film picture, since addAlias() silently drops an alias to a name not yet
    // known.
    addAlias("ad", "film");
}

Picture* PictureLibrary::find(std::string_view name) const {
    // add() and addAlias() remove an older entry of the same name before adding theirs, so the
    // first match is the only one.
    for (const Entry& e : entries_) {
        if (e.name == name) return e.picture;
    }
    return nullptr;
}

std::vector<std::string> PictureLibrary::names() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_) out.push_back(e.name);
    return out;
}

Picture& PictureLibrary::add(std::unique_ptr<Picture> picture) {
    // Taken before the move below empties `picture`, which must not be null. The Picture stays
    // where it is on the heap, so this reference holds however the vectors grow.
    Picture& added = *picture;
    const std::string name = added.name();
    Picture* old = find(name);
    // Matched by picture, not by name, so aliases of the replaced picture go too and none is left
    // pointing at a destroyed one. With nothing to replace, the test of `old` keeps every entry.
    std::erase_if(entries_, [&](const Entry& e) { return e.picture == old && old; });
    std::erase_if(pictures_, [&](const std::unique_ptr<Picture>& p) { return p.get() == old && old; });
    pictures_.push_back(std::move(picture));
    entries_.push_back({name, &added});
    return added;
}

void PictureLibrary::addAlias(std::string alias, std::string_view name) {
    // Resolved to the picture itself, so an alias of an alias works and does not depend on the
    // middle name staying.
    Picture* target = find(name);
    if (!target) return;
    // An alias given again moves to its new target. Only the entry goes; pictures_ still owns the
    // picture it named.
    std::erase_if(entries_, [&](const Entry& e) { return e.name == alias; });
    entries_.push_back({std::move(alias), target});
}

}  // namespace tenacts
