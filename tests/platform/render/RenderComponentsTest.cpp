// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PictureLibrary.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/SpriteRenderer.h"
#include "support/SceneFilesFixture.h"

namespace tenacts::testing {
namespace {

// Loads small JSON scenes and checks what the render components make of them: the field values,
// the problems reported for unknown names, and the draw commands collected by a DrawListBuilder.
// Scene and template text is stored under a name first, load then creates the objects, and the
// tests read components back or build a draw list from them. The component types are registered
// during set-up, ahead of any loading.
class RenderComponents : public SceneFilesFixture {
protected:
    void SetUp() override {
        SceneFilesFixture::SetUp();
        registerRenderComponents(registry);
    }
};

TEST_F(RenderComponents, LoadRenderersMaterialsPicturesAndTheCameraFromAScene) {
    // The hero has no components and serves only as the camera's target, found by its id. The belt
    // is listed before the other renderers although it has the highest sorting order, so plain
    // file order would fail the check on the last command.
    scene("s", R"({"objects": [
        {"id": "hero", "transform": {"position": [4, 1]}},
        {"id": "belt", "components": [{"type": "MeshRenderer", "shape": "RoundedBox", "size": [6, 0.5],
            "sortingOrder": 2, "alpha": 0.5,
            "material": {"color": [0.2, 0.4, 0.6, 1], "pattern": "Stripes", "textureOffset": [0.5, 0]}}]},
        {"id": "sign", "components": [{"type": "SpriteRenderer", "picture": "star", "flipX": true}]},
        {"id": "fuse", "components": [{"type": "LineRenderer", "points": [[0, 0], [1, 1], [2, 0]], "width": 0.2}]},
        {"id": "cam", "components": [{"type": "Camera", "target": "hero", "viewHeight": 12}]}
    ]})");
    ASSERT_TRUE(load("s")) << ::testing::PrintToString(log.lines());

    const auto& belt = on<MeshRenderer>("belt");
    EXPECT_EQ(belt.shape(), ShapeKind::RoundedBox);
    EXPECT_EQ(belt.material().pattern, Pattern::Stripes);
    // The extra parentheses are needed: the preprocessor does not group by braces, so the comma
    // inside them would split the macro's argument.
    EXPECT_EQ(belt.material().textureOffset, (Vec2{0.5f, 0.0f}));
    EXPECT_FLOAT_EQ(belt.material().patternCell, Material{}.patternCell);  // fields left out keep defaults
    // Comparing addresses shows that the sprite uses the library's shared picture and not a copy.
    EXPECT_EQ(on<SpriteRenderer>("sign").picture().get(), PictureLibrary::shared().find("star"));
    EXPECT_EQ(on<LineRenderer>("fuse").positionCount(), 3);
    // The hero stands at x = 4 and the camera is given no position. One frame must be enough to
    // get there, so a camera easing over from 0 would fail.
    frames(1);
    EXPECT_NEAR(on<Camera>("cam").transform().position().x, 4.0f, 1e-4f);  // snapped onto the target

    DrawListBuilder builder;
    const DrawList list = builder.build({1280, 720});
    // Belt, sign and fuse give one command each; the hero and the camera add none.
    ASSERT_EQ(list.world.size(), 3u);
    EXPECT_EQ(list.world.back().source.get(), &belt);  // the highest sorting order is drawn last
    EXPECT_FLOAT_EQ(list.camera.viewHeight, 12.0f);
}

TEST_F(RenderComponents, RefuseAnUnknownPictureOrShapeNamingTheField) {
    const auto problems = problemsOf(R"({"objects": [
        {"id": "sign", "components": [{"type": "SpriteRenderer", "picture": "no such picture"}]},
        {"id": "wall", "components": [{"type": "MeshRenderer", "shape": "Hexagon"}]}
    ]})");
    // Both problems must be reported in one go, so reading may not stop at the first. The checks
    // below also rely on the order of the objects in the scene.
    ASSERT_EQ(problems.size(), 2u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems[0].find("picture"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("shape"), std::string::npos) << problems[1];
}

// Renderer fields are set through their setters, which the draw list is told about: a field read from a
// scene, from a template with a part of a record overridden, or copied by instantiate must all be drawn.
TEST_F(RenderComponents, FieldsFromScenesTemplatesAndCopiesReachTheDrawList) {
    // The template supplies the size, the pattern and its cell, while the scene overrides only the
    // colour and the sorting order. The material is thus merged field by field, not replaced
    // whole.
    templateFile("brick", R"({"name": "Brick", "components": [{"type": "MeshRenderer", "size": [2, 1],
        "material": {"pattern": "Bricks", "patternCell": 0.25}}]})");
    scene("s", R"({"objects": [
        {"id": "cam", "transform": {"position": [0, 0, -10]}, "components": [{"type": "Camera"}]},
        {"id": "wall", "template": "brick", "name": "Wall",
         "components": [{"type": "MeshRenderer", "material": {"color": [1, 0, 0, 1]}, "sortingOrder": 1}]}
    ]})");
    ASSERT_TRUE(load("s")) << ::testing::PrintToString(log.lines());
    DrawListBuilder builder;
    DrawList list;
    // The builder and the list are both used again for the second build below, so later changes
    // must reach a list that is already filled.
    builder.build(list, {1280, 720});
    ASSERT_EQ(list.world.size(), 1u);
    // This refers to an element inside the list, which the next build may overwrite or move. The
    // last check therefore fetches the item again.
    const auto& wall = std::get<ShapeDraw>(list.world[0].item);
    EXPECT_EQ(wall.material.color, Color::red()) << "overridden where placed";
    EXPECT_EQ(wall.material.pattern, Pattern::Bricks) << "the rest of the record kept from the template";
    EXPECT_FLOAT_EQ(wall.material.patternCell, 0.25f);
    EXPECT_EQ(wall.size, (Vec2{2.0f, 1.0f}));

    // The look-up goes by name, and "Wall" from the scene has replaced the template's "Brick".
    GameObject& copy = instantiate(*GameObject::find("Wall"), Vec3{2, 0, 0}, Quat::identity());
    copy.getComponent<MeshRenderer>()->setSize({1.0f, 3.0f});
    builder.build(list, {1280, 720});
    ASSERT_EQ(list.world.size(), 2u);
    // Index 1 relies on the original staying ahead of its copy in the list.
    const auto& copied = std::get<ShapeDraw>(list.world[1].item);
    EXPECT_EQ(copied.material.pattern, Pattern::Bricks) << "copied";
    EXPECT_EQ(copied.size, (Vec2{1.0f, 3.0f})) << "set on the copy after it was made";
    EXPECT_EQ(std::get<ShapeDraw>(list.world[0].item).size, (Vec2{2.0f, 1.0f}))
        << "the original keeps its own";
}

}  // namespace
}  // namespace tenacts::testing
