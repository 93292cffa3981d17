// SPDX-License-Identifier: MIT
#pragma once

namespace tenacts {

class ComponentRegistry;

/// Registers the screen layout and widgets (Canvas, UiRect, TextLabel, Image, Button, Slider,
/// Toggle, ModalPanel, KeyHint) with their fields and bindable operations. Called once at start-up, before
/// any scene loads, after registerRenderComponents (the widgets use its enums and the asset kind "picture").
void registerUiComponents(ComponentRegistry& registry);

}  // namespace tenacts
