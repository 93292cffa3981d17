// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tenacts {

/// A point the character's GripAbility catches when it passes by in the air: the object's position is
/// where the hands go. Moving the object (a zipline, a rotating arm) carries the hanging character.
class GripPoint : public Component {
public:
    /// Every grip point that is active and enabled, in the order they were enabled.
    static std::vector<GripPoint*> active();

    void onEnable() override;
    void onDisable() override;

private:
    static std::vector<Ref<GripPoint>>& registry();
};

}  // namespace tenacts
