// SPDX-License-Identifier: MIT
#include "app/RunReport.h"

#include "app/GameReport.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/Engine.h"
#include "platform/services/AddressOpener.h"
#include "platform/services/AdvertisingService.h"
#include "platform/services/PreferencesStore.h"

namespace tenacts {

namespace {

const char* requestKindName(AdRequestKind kind) {
    switch (kind) {
        case AdRequestKind::Initialize:
            return "initialize";
        case AdRequestKind::Interstitial:
            return "interstitial";
        case AdRequestKind::RewardedVideo:
            return "rewarded video";
        case AdRequestKind::HideBanner:
            return "hide banner";
    }
    return "";
}

}  // namespace

RunReport::RunReport(std::string startScene) {
    scenes_.push_back(std::move(startScene));
}

void RunReport::afterFrame(const Engine& /*engine*/) {
    ++frames_;
    const std::string& now = SceneManager::activeScene().name;
    if (now != scenes_.back()) scenes_.push_back(now);
    if (GameReport::readLevel(lastLevel_)) sawLevel_ = true;
}

nlohmann::json RunReport::finish(const Engine& engine, const std::vector<std::string>& logLines) {
    nlohmann::json report;
    report["scene"] = SceneManager::activeScene().name;
    report["scenes"] = scenes_;
    report["frames"] = frames_;
    report["seconds"] = engine.unscaledTime();
    // The level's clock, rank and deaths as last shown (the level may have been left since).
    report["clock"] = sawLevel_ ? nlohmann::json(lastLevel_.clock) : nlohmann::json();
    report["rank"] = sawLevel_ ? nlohmann::json(lastLevel_.rank) : nlohmann::json();
    report["deaths"] = sawLevel_ ? nlohmann::json(lastLevel_.deaths) : nlohmann::json();

    nlohmann::json sounds = nlohmann::json::array();
    for (const auto& s : AudioMixer::shared().played()) sounds.push_back(s.clip);
    report["sounds"] = std::move(sounds);
    report["notifications"] = GameReport::notifications();

    nlohmann::json ads = nlohmann::json::array();
    for (const AdRequest& r : AdvertisingService::shared().requests()) {
        nlohmann::json entry = {{"kind", requestKindName(r.kind)}, {"time", r.time}, {"shown", r.shown}};
        if (r.completed) entry["completed"] = *r.completed;
        ads.push_back(std::move(entry));
    }
    report["advertising"] = std::move(ads);
    report["addresses"] = AddressOpener::requests();
    report["log"] = logLines;
    report["preferences"] = PreferencesStore::shared().toJson();
    return report;
}

}  // namespace tenacts
