// SPDX-License-Identifier: MIT
#pragma once

namespace tenacts {

class ComponentRegistry;

/// Registers AudioSystem, NotificationScript and AudioPlay with their authored fields and bindable
/// operations, and the table rows "audio" and "Notifs". Called once at start-up, before any scene loads.
void registerFeedbackComponents(ComponentRegistry& registry);

}  // namespace tenacts
