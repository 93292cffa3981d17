// SPDX-License-Identifier: MIT
#include "objects/MovingTexture.h"

#include "platform/engine/Time.h"
#include "platform/render/MeshRenderer.h"

namespace tenacts {

void MovingTexture::onStart() {
    _renderer = getComponent<MeshRenderer>();
}

void MovingTexture::onUpdate() {
    Offst += Speed * Time::deltaTime();
    if (MeshRenderer* mesh = _renderer.get()) {
        // The offset is changed on a local material and handed back with setMaterial, so the other
        // settings read from the mesh are passed on unchanged.
        Material scrolled = mesh->material();
        scrolled.textureOffset = Offst;
        mesh->setMaterial(scrolled);
    }
}

}  // namespace tenacts
