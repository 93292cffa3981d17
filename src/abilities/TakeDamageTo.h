// SPDX-License-Identifier: MIT
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tenacts {

class SwimmingScript;

/// A relay on an object with its own collider: its contacts with "Water" start and end the swimming of
/// the ability it names.
class TakeDamageTo : public Component {
public:
    /// Authored: the swimming ability driven.
    Ref<SwimmingScript> SS;

    void onTriggerEnter(Collider2D& other) override;
    void onTriggerStay(Collider2D& other) override;
    void onTriggerExit(Collider2D& other) override;
};

}  // namespace tenacts
