// SPDX-License-Identifier: MIT
#include "platform/kit/LevelLoader.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/services/PreferencesStore.h"

namespace tenacts {
namespace {

// Fades the screen out, loads a scene and fades back in, as a small state machine that onUpdate
// steps once per frame. loadScene starts the fade, startLoad asks the scene manager for the scene,
// and the static arrivingThroughFade_ tells the next scene's loader to begin black. The reference
// kept here is shared by the static accessors and replaced by each loader created.
Ref<LevelLoader>& current() {
    static Ref<LevelLoader> loader;
    return loader;
}

}  // namespace

LevelLoader* LevelLoader::instance() {
    return current().get();
}

float LevelLoader::currentFadeAlpha() {
    const LevelLoader* loader = instance();
    return loader ? loader->alpha_ : 0.0f;
}

void LevelLoader::onCreate() {
    current() = this;
    if (arrivingThroughFade_) {
        // We came here through a loader's fade-out: start black and fade in.
        arrivingThroughFade_ = false;
        alpha_ = 1.0f;
        phase_ = Phase::FadingIn;
    }
}

void LevelLoader::loadScene(const std::string& sceneName) {
    // A request during FadingIn passes, and the new fade-out climbs from the present alpha_
    // without a jump.
    if (isLoading()) return;
    scene_ = sceneName;
    phase_ = Phase::FadingOut;
    // Must not wait for onUpdate, which divides by fadeOutDuration.
    if (fadeOutDuration <= 0.0f) startLoad();
}

void LevelLoader::startLoad() {
    alpha_ = 1.0f;
    if (saveBeforeLoading) PreferencesStore::shared().flush();
    phase_ = Phase::Loading;
    loadFrame_ = Time::frameCount();
    arrivingThroughFade_ = true;
    SceneManager::loadScene(scene_);
}

void LevelLoader::onUpdate() {
    const float dt = Time::unscaledDeltaTime();
    switch (phase_) {
        case Phase::Idle:
            return;
        case Phase::FadingOut:
            // With 0.3 seconds and frames of 0.15, alpha_ goes 0.5, then 1.
            alpha_ = std::min(1.0f, alpha_ + dt / fadeOutDuration);
            if (alpha_ >= 1.0f) startLoad();
            return;
        case Phase::Loading:
            // Still here a frame after asking: the scene manager refused the scene (it said why).
            if (Time::frameCount() == loadFrame_) return;
            Log::write("LevelLoader: could not load scene \"" + scene_ + "\"");
            // Left set, it would make the next loader start black even after a direct load.
            arrivingThroughFade_ = false;
            phase_ = fadeInDuration > 0.0f ? Phase::FadingIn : Phase::Idle;
            if (phase_ == Phase::Idle) alpha_ = 0.0f;
            return;
        case Phase::FadingIn:
            alpha_ = fadeInDuration > 0.0f ? std::max(0.0f, alpha_ - dt / fadeInDuration) : 0.0f;
            if (alpha_ <= 0.0f) phase_ = Phase::Idle;
            return;
    }
}

}  // namespace tenacts
