// SPDX-License-Identifier: MIT
#include "platform/render/Guides.h"

#include <utility>

namespace tenacts {

namespace {

// Records authoring shapes in call order. Each drawing method builds one GuideShape and passes it
// to add, which appends it to that Guides object's own list. Debug lines take a separate path:
// they go into one state shared by the whole program, are kept only while it is enabled, and leave
// through takeDebugShapes.
struct DebugState {
    bool enabled = false;
    std::vector<GuideShape> shapes;
};

DebugState& debugState() {
    static DebugState state;
    return state;
}

}  // namespace

void Guides::add(GuideShape shape) {
    // Replaces the empty colour the drawing methods pass in, so changing color later leaves
    // recorded shapes alone.
    shape.color = color;
    shapes_.push_back(std::move(shape));
}

void Guides::drawLine(Vec3 from, Vec3 to) {
    add({GuideShape::Kind::Line, from, to, 0.0f, false, {}, {}});
}

void Guides::drawSphere(Vec3 center, float radius) {
    add({GuideShape::Kind::Circle, center, {}, radius, true, {}, {}});
}

void Guides::drawWireSphere(Vec3 center, float radius) {
    add({GuideShape::Kind::Circle, center, {}, radius, false, {}, {}});
}

void Guides::drawCube(Vec3 center, Vec3 size) {
    add({GuideShape::Kind::Box, center, size, 0.0f, true, {}, {}});
}

void Guides::drawWireCube(Vec3 center, Vec3 size) {
    add({GuideShape::Kind::Box, center, size, 0.0f, false, {}, {}});
}

void Guides::drawText(Vec3 at, std::string text) {
    add({GuideShape::Kind::Text, at, {}, 0.0f, false, {}, std::move(text)});
}

void Guides::setDebugEnabled(bool enabled) {
    debugState().enabled = enabled;
    // Lines not yet taken are dropped, so none resurface when debug drawing is enabled again.
    if (!enabled) debugState().shapes.clear();
}

bool Guides::debugEnabled() {
    return debugState().enabled;
}

void Guides::debugLine(Vec3 from, Vec3 to, Color color) {
    DebugState& s = debugState();
    if (!s.enabled) return;
    s.shapes.push_back({GuideShape::Kind::Line, from, to, 0.0f, false, color, {}});
}

std::vector<GuideShape> Guides::takeDebugShapes() {
    return std::exchange(debugState().shapes, {});
}

}  // namespace tenacts
