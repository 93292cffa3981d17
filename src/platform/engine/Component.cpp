// SPDX-License-Identifier: MIT
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"

namespace tenacts {

Component::~Component() {
    // Components go with their engine's objects; any routine still held is dropped by the scheduler.
    if (!routines_.empty()) stopAllRoutines();
}

Transform& Component::transform() const {
    return owner_->transform();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!created_ || destroying_) return;
    Engine::current().setLive(*this, enabled && owner_->activeInHierarchy());
}

void Component::startRoutine(Routine routine) {
    if (!owner_ || !owner_->activeInHierarchy() || destroying_) return;
    Engine::current().routines().start(*this, std::move(routine));
}

void Component::stopAllRoutines() {
    if (routines_.empty()) return;
    auto& scheduler = Engine::current().routines();
    // cancel() removes each task from routines_, so take them one at a time from the back.
    while (!routines_.empty()) scheduler.cancel(*routines_.back());
}

}  // namespace tenacts
