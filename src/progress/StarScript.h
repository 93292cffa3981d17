// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Component.h"
#include "platform/scenes/TemplateRef.h"

namespace tenacts {

/// A level's star: touching it owns it for good; an owned star is hidden when the level is played again.
class StarScript : public Component {
public:
    /// The level N the star belongs to.
    int LevelNumber = 0;
    /// The burst effect copied where the star is picked up.
    TemplateRef starsExplotion;

    void onStart() override;
    void onTriggerEnter(Collider2D& other) override;
};

}  // namespace tenacts
