// SPDX-License-Identifier: MIT
#include "platform/engine/Time.h"

#include "platform/engine/Engine.h"

namespace tenacts {

// Forwards to the current engine and keeps no clock of its own, so each value follows whichever
// engine is current at the time of the call. setTimeScale() is the only call here that changes
// anything.
float Time::deltaTime() {
    return Engine::current().deltaTime();
}
float Time::unscaledDeltaTime() {
    return Engine::current().unscaledDeltaTime();
}
float Time::fixedDeltaTime() {
    return Engine::current().fixedStep;
}
double Time::time() {
    return Engine::current().time();
}
double Time::unscaledTime() {
    return Engine::current().unscaledTime();
}
float Time::timeScale() {
    return Engine::current().timeScale();
}
void Time::setTimeScale(float scale) {
    Engine::current().setTimeScale(scale);
}
std::uint64_t Time::frameCount() {
    return Engine::current().frameCount();
}
std::uint64_t Time::physicsStepCount() {
    return Engine::current().physicsStepCount();
}

}  // namespace tenacts
