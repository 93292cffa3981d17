// SPDX-License-Identifier: MIT
#pragma once

namespace tenacts {

class ComponentRegistry;

/// Registers the world's renderers, the camera and the animator, their enums (ShapeKind, Pattern,
/// TextAnchor, FillMethod), the Material record and the asset kind "picture" (pictures named as in
/// PictureLibrary::shared()). Called once at start-up, before any scene loads, and before
/// registerUiComponents, whose widgets use the same enums and pictures.
void registerRenderComponents(ComponentRegistry& registry);

}  // namespace tenacts
