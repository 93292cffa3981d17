// SPDX-License-Identifier: MIT
#include "objects/LightDoorScript.h"

#include "abilities/LightUpSystem.h"

namespace tenacts {

void LightDoorScript::onStart() {
    startRoutine(registerWhenLit());
}

// The character (and its darkness manager) may come into the scene after the doors.
Routine LightDoorScript::registerWhenLit() {
    while (true) {
        if (LightUpSystem* lights = LightUpSystem::init.get()) {
            lights->AddDoor(gameObject());
            co_return;
        }
        co_await EndOfFrame{};
    }
}

}  // namespace tenacts
