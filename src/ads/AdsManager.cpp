// SPDX-License-Identifier: MIT
#include "ads/AdsManager.h"

#include "feedback/AudioSystem.h"
#include "feedback/NotificationScript.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/kit/GameFlowManager.h"
#include "platform/services/AdvertisingService.h"
#include "platform/services/PreferencesStore.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/TextLabel.h"
#include "progress/LevelsTracker.h"

namespace tenacts {

namespace {

/// Seconds of game time on the hub map before the star offer opens.
constexpr float kOfferDelay = 2.0f;
/// A "storedLevel" below this offers nothing: the first level's star is never offered.
constexpr int kFirstOfferedLevel = 2;

}  // namespace

void AdsManager::onCreate() {
    if (AdsManager* kept = init.get(); kept && kept != this) {
        gameObject().setActive(false);
        return;
    }
    init = this;
    Transform& own = transform();
    if (Transform* parent = own.parent()) own.setParent(parent->parent());
    // Only a whole tree survives a load: a manager still under some scene object would keep that object
    // (and all its other children) alive in every later scene, so it goes to the root.
    if (own.parent()) own.setParent(nullptr);
    gameObject().keepAcrossLoads();
    Engine::current().scenes().loaded.add(*this, &AdsManager::closeOffer);
}

void AdsManager::closeOffer() {
    offeredLevel_ = 0;
    if (GameObject* menu = GetStarMenu.get()) menu->setActive(false);
}

void AdsManager::onEnable() {
    // A switched-off copy holds no subscription, even if something shows its object again.
    if (init.get() != this) return;
    GameFlowManager::nextLevelEvent.remove(*this, &AdsManager::showadinter);
    GameFlowManager::nextLevelEvent.add(*this, &AdsManager::showadinter);
}

void AdsManager::onStart() {
    Timer = 1.0f;
    if (TextLabel* text = Txt.get()) text->setText("");
}

void AdsManager::onDisable() {
    GameFlowManager::nextLevelEvent.remove(*this, &AdsManager::showadinter);
}

void AdsManager::onDestroy() {
    GameFlowManager::nextLevelEvent.remove(*this, &AdsManager::showadinter);
    if (Engine* engine = Engine::currentOrNull())
        engine->scenes().loaded.remove(*this, &AdsManager::closeOffer);
}

void AdsManager::showadinter() {
    AdvertisingService& ads = AdvertisingService::shared();
    if (ads.isInterstitialAvailable()) ads.showInterstitial();
}

void AdsManager::RewardedVideoPopUp(int levelNum) {
    const std::string previous = previousScene();
    // Only on the way back from a level: not when the game starts on the map or comes from the menu.
    if (previous.empty() || previous == "main menu" || previous == "map") return;
    if (PreferencesStore::shared().getInt("storedLevel") < kFirstOfferedLevel) return;
    StarNumber = levelNum;
    startRoutine(openStarMenu(Engine::current().sceneGeneration()));
}

std::string AdsManager::previousScene() {
    const LevelsTracker* tracker = LevelsTracker::init.get();
    if (!tracker) return {};
    // Asked on the hub's creation, perhaps before the hub's own tracker copy has reported the new scene:
    // until then the scene the tracker calls current is the one just left.
    if (tracker->CurrentLevel != SceneManager::activeScene().name) return tracker->CurrentLevel;
    return tracker->PreviousLevel;
}

Routine AdsManager::openStarMenu(unsigned sceneGeneration) {
    co_await WaitSeconds{kOfferDelay};
    while (ModalPanel::anyOpen()) co_await NextFrame{};
    // The manager outlives the hub: a player who left it meanwhile is in a level whose own star now sits in
    // "storedLevel", and must not be offered it there.
    if (Engine::current().sceneGeneration() != sceneGeneration) co_return;
    GameObject* menu = GetStarMenu.get();
    if (!menu) co_return;
    offeredLevel_ = StarNumber;
    menu->setActive(true);
}

void AdsManager::ShowRewardedVideo(const std::string& /*CurrentEvert*/) {
    Log::write("try  showing  reward 1");
    Ref<AdsManager> self(this);
    // What the player was offered, as asked: a level loaded while the video plays changes nothing.
    const int offered = offeredLevel_;
    AdvertisingService::shared().showRewardedVideo([self, offered](bool completed) {
        if (!completed) return;  // skipped or failed: the offer stays open for another try
        // A video watched to the end is owed its star even if the manager has gone meanwhile; with no
        // offer open (a stale panel, a control bound elsewhere) no star was promised.
        if (offered > 0) grantStar(offered);
        if (AdsManager* manager = self.get()) manager->closeOffer();
        Log::write("show reward 1");
    });
}

void AdsManager::GetthisLevelStars() {
    grantStar(StarNumber);
}

void AdsManager::grantStar(int level) {
    const std::string number = std::to_string(level);
    PreferencesStore::shared().setInt("Star" + number, 1);
    if (AudioSystem* sounds = AudioSystem::init.get()) sounds->PlaySound("star");
    if (NotificationScript* banner = NotificationScript::init.get()) banner->ShowNotification("Star", number);
}

void AdsManager::ShowBanner() {
    debugText("Try Show Banner");
}

void AdsManager::HideBanner() {
    debugText("Try Hide Banner");
}

void AdsManager::ResetTimer() {
    Log::write("Receive Event");
    Timer = 0.0f;
}

void AdsManager::OnAdsDidError(const std::string& message) {
    debugText("Banner Error:" + message);
}

void AdsManager::OnAdsDidStart(const std::string& placementId) {
    debugText(placementId + " has started");
}

void AdsManager::debugText(const std::string& message) {
    if (TextLabel* text = Txt.get()) text->setText(text->text() + "\n" + message);
}

}  // namespace tenacts
