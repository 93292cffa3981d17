// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace tenacts {

class TextLabel;

/// The game's one advertising manager, kept for the whole run: an interstitial after each completed level,
/// the offer of a level's missing star for a rewarded video on the way back to the hub, and an optional
/// debug text. Every scene brings a copy; the first stays and each later copy switches itself off.
class AdsManager : public Component {
public:
    /// The one live manager.
    static inline Ref<AdsManager> init;

    /// Optional: the debug text, one message per line.
    Ref<TextLabel> Txt;
    /// The rewarded-star offer panel; its controls' calls are authored.
    Ref<GameObject> GetStarMenu;
    /// 1 after the first frame, 0 after ResetTimer; nothing reads it.
    float Timer = 0.0f;

    /// Offers the star of `levelNum` 2 s later, only on the way back from a level whose star object started
    /// last with a number of 2 or more ("storedLevel").
    void RewardedVideoPopUp(int levelNum);
    /// Asks for a rewarded video; a video watched to the end grants the star of the offer that was open
    /// when it was asked for, and nothing when no offer was open.
    void ShowRewardedVideo(const std::string& CurrentEvert);
    /// Grants the star of the level last offered, at once.
    void GetthisLevelStars();
    /// An interstitial, when one is available.
    void showadinter();
    /// Only note the request in the debug text; no banner is ever shown.
    void ShowBanner();
    void HideBanner();
    void ResetTimer();

    // Callbacks of the advertising networks.
    void InterstitialReady() {}
    void OnAdsDidFinish() {}
    void OnAdsDidError(const std::string& message);
    void OnAdsDidStart(const std::string& placementId);

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onDisable() override;
    void onDestroy() override;

private:
    /// Opens the offer panel after the delay, unless another scene was loaded meanwhile; it waits for
    /// any other open panel (the rating prompt) to close first, so two prompts never stack.
    Routine openStarMenu(unsigned sceneGeneration);
    /// The panel lives on with the manager across loads: every load closes it and forgets the offer.
    void closeOffer();
    /// The scene the player came from, as the scene tracker knows it ("" without a tracker).
    static std::string previousScene();
    /// Appends a line to the debug text.
    void debugText(const std::string& message);
    /// Grants the star of `level` (store, sound, banner).
    static void grantStar(int level);

    /// The level passed to the last RewardedVideoPopUp.
    int StarNumber = 0;
    /// The level whose offer panel is open now; 0 while none is.
    int offeredLevel_ = 0;
};

}  // namespace tenacts
