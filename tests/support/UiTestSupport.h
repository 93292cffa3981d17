// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/scenes/AuthoredEvent.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace tenacts::testing {

/// Binds a dynamic call into `event` that records each sender value; `target` only has to outlive it.
inline void recordInto(AuthoredEvent& event, Object& target, std::vector<AuthoredValue>& seen) {
    AuthoredCall call;
    call.target = Ref<Object>(&target);
    call.operation = "record";
    call.dynamic = true;
    call.invoker = [&seen](Object&, const AuthoredValue& v) { seen.push_back(v); };
    event.calls.push_back(std::move(call));
}

/// A canvas root object with the given sort order.
inline GameObject& makeCanvas(int sortOrder = 0, const char* name = "Canvas") {
    GameObject& go = GameObject::create(name);
    go.addComponent<Canvas>().setSortOrder(sortOrder);
    return go;
}

/// A child of `parent` pinned by its centre at `position` (reference units from the parent's
/// lower-left corner), of `size` reference units.
inline GameObject& makeRect(GameObject& parent, Vec2 position, Vec2 size, const char* name = "Rect") {
    GameObject& go = GameObject::create(name);
    go.transform().setParent(&parent.transform(), false);
    auto& r = go.addComponent<UiRect>();
    r.setAnchorMin({0.0f, 0.0f});
    r.setAnchorMax({0.0f, 0.0f});
    r.setAnchoredPosition(position);
    r.setSize(size);
    return go;
}

}  // namespace tenacts::testing
