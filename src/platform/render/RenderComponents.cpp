// SPDX-License-Identifier: MIT
#include "platform/render/RenderComponents.h"

#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/DarknessOverlay.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParallaxLayer.h"
#include "platform/render/PictureLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/scenes/ComponentRegistry.h"

namespace tenacts {

// Tells the component registry which renderers, enums and values exist, and under which text names
// their fields and operations are reached. The shared kinds come first (pictures, enums, the
// Material record), then the components, some of whose fields take those kinds. A field is bound
// either to a getter and a setter, so that a write runs the component's own code, or straight to a
// data member. The picture lookup calls PictureLibrary::shared() only when a name is resolved, so
// registering does not build the library, and a picture added later is still found.
void registerRenderComponents(ComponentRegistry& registry) {
    // An unknown name resolves to null, which the scene loader reports with the file and the field.
    registry.addAssetKind<Picture>(
        "picture", [](const std::string& name) { return PictureLibrary::shared().find(name); });
    // The quoted text is separate from the enumerator: renaming an enumerator in C++ leaves the
    // text as it was, while changing the text breaks data that uses the old spelling. A new value
    // gets a name only when it is added here by hand.
    registry.addEnum<ShapeKind>({{"Box", ShapeKind::Box},
                                 {"Circle", ShapeKind::Circle},
                                 {"Capsule", ShapeKind::Capsule},
                                 {"Triangle", ShapeKind::Triangle},
                                 {"RoundedBox", ShapeKind::RoundedBox}});
    registry.addEnum<Pattern>({{"Solid", Pattern::Solid},
                               {"Stripes", Pattern::Stripes},
                               {"Checker", Pattern::Checker},
                               {"Dots", Pattern::Dots},
                               {"Bricks", Pattern::Bricks}});
    registry.addEnum<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                                  {"UpperCenter", TextAnchor::UpperCenter},
                                  {"UpperRight", TextAnchor::UpperRight},
                                  {"MiddleLeft", TextAnchor::MiddleLeft},
                                  {"MiddleCenter", TextAnchor::MiddleCenter},
                                  {"MiddleRight", TextAnchor::MiddleRight},
                                  {"LowerLeft", TextAnchor::LowerLeft},
                                  {"LowerCenter", TextAnchor::LowerCenter},
                                  {"LowerRight", TextAnchor::LowerRight}});
    registry.addEnum<FillMethod>({{"None", FillMethod::None},
                                  {"Horizontal", FillMethod::Horizontal},
                                  {"Vertical", FillMethod::Vertical},
                                  {"Radial", FillMethod::Radial}});
    // Bound as plain data members, so writing one of them notifies nobody. A renderer takes the
    // material as a whole, through setMaterial in its own "material" field.
    registry.addRecord<Material>("Material")
        .field("color", &Material::color)
        .field("textureOffset", &Material::textureOffset)
        .field("pattern", &Material::pattern)
        .field("patternColor", &Material::patternColor)
        .field("patternCell", &Material::patternCell);

    // Setters matter here because draw lists must hear of a changed look:
    // Renderer::setSortingOrder, for one, goes through update(), which calls lookChanged() only
    // when the new value differs bit for bit. Binding the member itself would skip that.
    registry.add<MeshRenderer>("MeshRenderer")
        .field("sortingOrder", &MeshRenderer::sortingOrder, &MeshRenderer::setSortingOrder)
        .field("shape", &MeshRenderer::shape, &MeshRenderer::setShape)
        .field("size", &MeshRenderer::size, &MeshRenderer::setSize)
        .field("offset", &MeshRenderer::offset, &MeshRenderer::setOffset)
        .field("cornerRadius", &MeshRenderer::cornerRadius, &MeshRenderer::setCornerRadius)
        .field("material", &MeshRenderer::material, &MeshRenderer::setMaterial)
        .field("outlineColor", &MeshRenderer::outlineColor, &MeshRenderer::setOutlineColor)
        .field("outlineWidth", &MeshRenderer::outlineWidth, &MeshRenderer::setOutlineWidth)
        .field("alpha", &MeshRenderer::alpha, &MeshRenderer::setAlpha)
        .operation("setEnabled", &MeshRenderer::setEnabled);
    // The picture lookup settles aliases too, so "ad" and "film" give the same Picture.
    registry.add<SpriteRenderer>("SpriteRenderer")
        .field("sortingOrder", &SpriteRenderer::sortingOrder, &SpriteRenderer::setSortingOrder)
        .field("picture", &SpriteRenderer::picture, &SpriteRenderer::setPicture)
        .field("color", &SpriteRenderer::color, &SpriteRenderer::setColor)
        .field("flipX", &SpriteRenderer::flipX, &SpriteRenderer::setFlipX)
        .field("flipY", &SpriteRenderer::flipY, &SpriteRenderer::setFlipY)
        .field("size", &SpriteRenderer::size, &SpriteRenderer::setSize)
        .operation("setEnabled", &SpriteRenderer::setEnabled);
    // setText is bound twice, as the setter of the text field and as an operation, so both ways of
    // changing the text run the same code.
    registry.add<TextRenderer>("TextRenderer")
        .field("sortingOrder", &TextRenderer::sortingOrder, &TextRenderer::setSortingOrder)
        .field("text", &TextRenderer::text, &TextRenderer::setText)
        .field("color", &TextRenderer::color, &TextRenderer::setColor)
        .field("characterSize", &TextRenderer::characterSize, &TextRenderer::setCharacterSize)
        .field("anchor", &TextRenderer::anchor, &TextRenderer::setAnchor)
        .operation("setText", &TextRenderer::setText)
        .operation("setEnabled", &TextRenderer::setEnabled);
    // Getter and setter are paired by hand on each line. Where two fields share a type, a crossed
    // pair would still compile, so check both names after copying a line.
    registry.add<DarknessOverlay>("DarknessOverlay")
        .field("sortingOrder", &DarknessOverlay::sortingOrder, &DarknessOverlay::setSortingOrder)
        .field("color", &DarknessOverlay::color, &DarknessOverlay::setColor)
        .field("radius", &DarknessOverlay::radius, &DarknessOverlay::setRadius)
        .field("softness", &DarknessOverlay::softness, &DarknessOverlay::setSoftness)
        .operation("setEnabled", &DarknessOverlay::setEnabled);
    // The points field is named after its getter; its setter is setPositions.
    registry.add<LineRenderer>("LineRenderer")
        .field("sortingOrder", &LineRenderer::sortingOrder, &LineRenderer::setSortingOrder)
        .field("points", &LineRenderer::points, &LineRenderer::setPositions)
        .field("useWorldSpace", &LineRenderer::useWorldSpace, &LineRenderer::setUseWorldSpace)
        .field("width", &LineRenderer::width, &LineRenderer::setWidth)
        .field("color", &LineRenderer::color, &LineRenderer::setColor)
        .field("loop", &LineRenderer::loop, &LineRenderer::setLoop)
        .operation("setEnabled", &LineRenderer::setEnabled);
    // Camera's fields are data members, so writing one runs no Camera code. Unlike the renderers
    // above, it has no setEnabled operation here, only snapToTarget.
    registry.add<Camera>("Camera")
        .field("viewHeight", &Camera::viewHeight)
        .field("background", &Camera::background)
        .field("target", &Camera::target)
        .field("followOffset", &Camera::followOffset)
        .field("damping", &Camera::damping)
        .field("lookAhead", &Camera::lookAhead)
        .field("lookAheadDamping", &Camera::lookAheadDamping)
        .field("lookDown", &Camera::lookDown)
        .field("lookDownSpeed", &Camera::lookDownSpeed)
        .field("lookDownDamping", &Camera::lookDownDamping)
        .field("useBounds", &Camera::useBounds)
        .field("boundsMin", &Camera::boundsMin)
        .field("boundsMax", &Camera::boundsMax)
        .field("snapOnStart", &Camera::snapOnStart)
        .operation("snapToTarget", &Camera::snapToTarget);
    registry.add<ParallaxLayer>("ParallaxLayer")
        .field("factor", &ParallaxLayer::factor)
        .field("anchorY", &ParallaxLayer::anchorY);
    // Registered by name alone, with no field or operation to reach through the registry.
    registry.add<Animator>("Animator");
}

}  // namespace tenacts
