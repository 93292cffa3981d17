// SPDX-License-Identifier: MIT
#pragma once

#include "app/GameSetup.h"
#include "platform/scenes/ComponentRegistry.h"
#include "support/ObjectsFixture.h"

namespace tenacts::testing {

/// Level objects on timers, stepped one physics step per frame with a step of 1/64 s, so that game time
/// adds up exactly and a wait of s seconds ends 64 s frames after it began. Template copies get their
/// components through the game's registry.
class TimedObjectsFixture : public ObjectsFixture {
protected:
    static constexpr float kTick = 1.0f / 64.0f;
    static constexpr int kPerSecond = 64;

    void SetUp() override {
        ObjectsFixture::SetUp();
        engine.fixedStep = kTick;
        GameSetup::registerComponents();
        engine.setCopier(&ComponentRegistry::shared().copier());
    }

    void ticks(int count) { frames(count, kTick); }
    /// Steps until `done` holds (at most `limit` frames); the number of frames stepped.
    template <class Done>
    int ticksUntil(Done done, int limit = 2000) {
        int n = 0;
        while (!done() && n < limit) {
            ticks(1);
            ++n;
        }
        return n;
    }
};

}  // namespace tenacts::testing
