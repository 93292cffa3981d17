// SPDX-License-Identifier: MIT
#include "abilities/TakeDamageTo.h"

#include "abilities/SwimmingScript.h"
#include "platform/physics/Collider2D.h"

namespace tenacts {

namespace {
// Passes the water contacts of its own collider on to a swimming ability. Enter and stay share one
// path that acts only while isSwimming is false, so a running swim keeps its breath count; exit
// ends even a dive-in.
bool isWater(const Collider2D& other) {
    return other.gameObject().compareTag("Water");
}
}  // namespace

void TakeDamageTo::onTriggerEnter(Collider2D& other) {
    onTriggerStay(other);
}

void TakeDamageTo::onTriggerStay(Collider2D& other) {
    SwimmingScript* swimming = SS.get();
    if (!swimming || !isWater(other) || swimming->isSwimming) return;
    swimming->isSwimming = true;
    swimming->StartSwimming();
}

void TakeDamageTo::onTriggerExit(Collider2D& other) {
    SwimmingScript* swimming = SS.get();
    if (!swimming || !isWater(other) || !swimming->isSwimming) return;
    swimming->endSwimmingFully();
}

}  // namespace tenacts
