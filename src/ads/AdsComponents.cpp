// SPDX-License-Identifier: MIT
#include "ads/AdsComponents.h"

#include "ads/AdsManager.h"
#include "platform/scenes/ComponentRegistry.h"
#include "platform/ui/TextLabel.h"

namespace tenacts {

// Ties the names used in authored data to members of the advertising manager, so that scenes can
// set its two references and call its methods by name. The one chained call builds the whole
// entry, and nothing is created here.
void registerAdsComponents(ComponentRegistry& registry) {
    // Timer is public but not registered, so it cannot be set through this entry.
    registry.add<AdsManager>("AdsManager")
        .field("Txt", &AdsManager::Txt)
        .field("GetStarMenu", &AdsManager::GetStarMenu)
        .operation("RewardedVideoPopUp", &AdsManager::RewardedVideoPopUp)
        .operation("ShowRewardedVideo", &AdsManager::ShowRewardedVideo)
        .operation("GetthisLevelStars", &AdsManager::GetthisLevelStars)
        .operation("showadinter", &AdsManager::showadinter)
        .operation("ShowBanner", &AdsManager::ShowBanner)
        .operation("HideBanner", &AdsManager::HideBanner)
        .operation("ResetTimer", &AdsManager::ResetTimer)
        .operation("InterstitialReady", &AdsManager::InterstitialReady)
        .operation("OnAdsDidFinish", &AdsManager::OnAdsDidFinish)
        .operation("OnAdsDidError", &AdsManager::OnAdsDidError)
        .operation("OnAdsDidStart", &AdsManager::OnAdsDidStart);
}

}  // namespace tenacts
