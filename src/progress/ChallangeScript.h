// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Component.h"

namespace tenacts {

/// A level's challenge: touching it passes it for good (through the level's SaveLastAct); a passed
/// challenge is hidden when the level is played again.
class ChallangeScript : public Component {
public:
    void onStart() override;
    void onTriggerEnter(Collider2D& other) override;
};

}  // namespace tenacts
