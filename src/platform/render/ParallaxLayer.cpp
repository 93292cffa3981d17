// SPDX-License-Identifier: MIT
#include "platform/render/ParallaxLayer.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace tenacts {

std::vector<ParallaxLayer*>& ParallaxLayer::layers() {
    static std::vector<ParallaxLayer*> all;
    return all;
}

void ParallaxLayer::onCreate() {
    home_ = transform().localPosition().xy();
}

void ParallaxLayer::onEnable() {
    layers().push_back(this);
}

void ParallaxLayer::onDisable() {
    std::erase(layers(), this);
}

void ParallaxLayer::followAll(Vec2 cameraCenter) {
    for (ParallaxLayer* layer : layers()) layer->follow(cameraCenter);
}

void ParallaxLayer::follow(Vec2 cameraCenter) {
    const Vec2 travel{cameraCenter.x - home_.x, cameraCenter.y - anchorY};
    const Vec2 p = home_ + Vec2{travel.x * factor.x, travel.y * factor.y};
    Transform& t = transform();
    const Vec3 at{p.x, p.y, t.localPosition().z};
    // Left alone while the camera stands still, so that what is kept per transform stays valid.
    if (at != t.localPosition()) t.setLocalPosition(at);
}

}  // namespace tenacts
