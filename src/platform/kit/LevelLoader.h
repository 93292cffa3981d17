// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"

namespace tenacts {

/// Goes to another scene with a fade: the screen fades out, the preferences store is saved, the scene
/// loads, and the new scene's loader fades in. A request while a fade-out or load is under way is
/// ignored. Fades run on unscaled time, so they work while the game is paused. One per scene; the last
/// created is `instance()`. The front end draws a black veil of opacity `currentFadeAlpha()`.
class LevelLoader : public Component {
public:
    /// The loader of the running scene, or null.
    static LevelLoader* instance();
    /// 0 (clear) to 1 (black): the veil to draw this frame; 0 when the scene has no loader.
    static float currentFadeAlpha();

    /// seconds (unscaled)
    float fadeOutDuration = 0.3f;
    float fadeInDuration = 0.3f;
    /// Authored: flush the preferences store before loading (the save step).
    bool saveBeforeLoading = true;

    /// Fades out and loads the named scene. Ignored while a fade-out or load is under way. An unknown
    /// scene logs a line, fades back in and leaves the loader ready again.
    void loadScene(const std::string& sceneName);
    /// True from a request until the new scene is there (or the load failed).
    bool isLoading() const { return phase_ == Phase::FadingOut || phase_ == Phase::Loading; }
    float fadeAlpha() const { return alpha_; }
    const std::string& pendingScene() const { return scene_; }

    void onCreate() override;
    void onUpdate() override;

private:
    enum class Phase { Idle, FadingOut, Loading, FadingIn };
    void startLoad();

    static inline bool arrivingThroughFade_ = false;
    Phase phase_ = Phase::Idle;
    float alpha_ = 0.0f;
    std::string scene_;
    std::uint64_t loadFrame_ = 0;
};

}  // namespace tenacts
