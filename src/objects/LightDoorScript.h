// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace tenacts {

/// A light door: an object that exists only while the lights are on. It registers itself with the
/// scene's LightUpSystem, waiting frame by frame until there is one.
class LightDoorScript : public Component {
public:
    void onStart() override;

private:
    Routine registerWhenLit();
};

}  // namespace tenacts
