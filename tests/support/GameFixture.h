// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace tenacts::testing {

/// A fresh engine per test, stepped with a fixed frame time, with every log line captured.
class GameFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    /// Steps `count` frames of `dt` seconds.
    void frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) engine.step(dt);
    }
    /// Steps whole frames until at least `seconds` of frame time have passed.
    void seconds(double s, float dt = kFrame) { frames(static_cast<int>(std::ceil(s / dt - 1e-6)), dt); }

    GameObject& object(std::string name = "GameObject") { return GameObject::create(std::move(name)); }

    // Objects go before the test's own members, which their moments may still touch.
    void TearDown() override { engine.clear(); }

    LogCapture log;
    Engine engine;
};

}  // namespace tenacts::testing
