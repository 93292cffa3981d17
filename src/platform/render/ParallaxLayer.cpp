// SPDX-License-Identifier: MIT
#include "platform/render/ParallaxLayer.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace tenacts {

ParallaxLayer::Layers& ParallaxLayer::layers() {
    static Layers all;
    return all;
}

void ParallaxLayer::onCreate() {
    home_ = transform().localPosition().xy();
}

void ParallaxLayer::onEnable() {
    layers().enabled.push_back(this);
    layers().placed = false;
}

void ParallaxLayer::onDisable() {
    std::erase(layers().enabled, this);
}

void ParallaxLayer::followAll(Vec2 cameraCenter) {
    Layers& all = layers();
    // A level has a hundred or more layers; a still camera would only find each already in place.
    if (all.placed && all.placedFor == cameraCenter) return;
    for (ParallaxLayer* layer : all.enabled) layer->follow(cameraCenter);
    all.placedFor = cameraCenter;
    all.placed = true;
}

void ParallaxLayer::follow(Vec2 cameraCenter) {
    const Vec2 travel{cameraCenter.x - home_.x, cameraCenter.y - anchorY};
    const Vec2 p = home_ + Vec2{travel.x * factor.x, travel.y * factor.y};
    Transform& t = transform();
    // An unchanged position keeps the transform's change stamp (Transform skips same-value sets).
    t.setLocalPosition({p.x, p.y, t.localPosition().z});
}

}  // namespace tenacts
