// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tenacts {

class JumpAbility;
class PlatformerCharacter;

/// On the hub character: crouching in a portal enters its level, crouching on glass breaks it, and a
/// hint shows while the character stands in a portal.
class AccessLevels : public Component {
public:
    /// The character of this object, found on the first frame.
    Ref<PlatformerCharacter> character;
    /// The jump ability of this object, found on the first frame.
    Ref<JumpAbility> jump;
    /// The hint that the portal can be entered.
    Ref<GameObject> EnterText;

    void onStart() override;
    void onTriggerEnter(Collider2D& other) override;
    void onTriggerStay(Collider2D& other) override;
    void onTriggerExit(Collider2D& other) override;

private:
    bool isCrouching() const;
};

}  // namespace tenacts
