// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "platform/kit/MovingPlatform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/GameFixture.h"

namespace tenacts::testing {
namespace {

class MovingPlatforms : public GameFixture {};

// The platform keeps its link to the body it moves between steps. Whatever happens to its own body, or
// to other objects' components, it must go on along its path, moving the body it has now (a kept link
// to a destroyed body would move freed memory, or nothing).
TEST_F(MovingPlatforms, GoOnAlongTheirPathWhateverBecomesOfTheirBody) {
    GameObject& platform = object("Platform");
    platform.addComponent<BoxCollider2D>().size = {3.0f, 0.5f};
    auto& mover = platform.addComponent<MovingPlatform>();
    mover.wayPoints = {{0.0f, 0.0f}, {1000.0f, 0.0f}};
    mover.speed = 2.0f;
    mover.waitTime = 0.0f;
    GameObject& bystander = object("Bystander");
    frames(2);

    auto bodyOf = [&] { return platform.getComponent<Rigidbody2D>(); };
    auto goesOn = [&](const char* after) {
        const float before = platform.transform().position().x;
        seconds(0.5);
        EXPECT_NEAR(platform.transform().position().x - before, 1.0f, 0.05f) << after;
        if (Rigidbody2D* body = bodyOf()) {
            EXPECT_NEAR(body->position().x, platform.transform().position().x, 1e-4f) << after;
        }
    };
    goesOn("started");
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a body added to another object", [&] { bystander.addComponent<Rigidbody2D>(); }},
        {"its body destroyed", [&] { destroy(*bodyOf()); }},
        {"a new kinematic body",
         [&] { platform.addComponent<Rigidbody2D>().bodyType = BodyType::Kinematic; }},
        {"another object destroyed", [&] { destroy(bystander); }},
        {"its body destroyed again", [&] { destroy(*bodyOf()); }},
        {"a collider added to it",
         [&] {
             platform.addComponent<BoxCollider2D>().size = {1.0f, 1.0f};
         }},
    };
    for (const auto& [what, change] : changes) {
        change();
        goesOn(what);
    }
}

}  // namespace
}  // namespace tenacts::testing
