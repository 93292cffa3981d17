// SPDX-License-Identifier: MIT
#include "app/RunReport.h"

#include "app/GameReport.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/kit/GameFlowManager.h"
#include "platform/kit/PlatformerCharacter.h"
#include "platform/services/AddressOpener.h"
#include "platform/services/AdvertisingService.h"
#include "platform/services/PreferencesStore.h"

namespace tenacts {

namespace {

// Records a run in two ways and turns the result into JSON. The constructor subscribes to log
// lines and game events, which arrive while a frame runs, while afterFrame polls the level display
// and the growing lists of sounds, notifications and ad requests. Both feed one timeline through
// note, which stamps entries with the current frame number. afterFrame has to run once per frame,
// since it alone advances that number, and finish reads the gathered state without changing it.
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

// The engine is kept by reference and read for each timeline entry, so it must outlive the report.
// The callbacks capture this, which ties them to this one object's address.
RunReport::RunReport(Engine& engine) : engine_(engine) {
    logSink_ = Log::addSink([this](std::string_view line) { noteLog(line); });
    engine.scenes().loaded.add(listener_, [this] {
        const std::string& now = SceneManager::activeScene().name;
        // Reloading the scene already at the end adds no name: loads of A, A, B, A give A, B, A
        // here, while the timeline gets all four.
        if (scenes_.empty() || now != scenes_.back()) scenes_.push_back(now);
        note(Kind::SceneLoad, now);
    });
    PlatformerCharacter::diedEvent.add(listener_, [this] { note(Kind::Death); });
    PlatformerCharacter::revivedEvent.add(listener_, [this] { note(Kind::Revival); });
    // The game asks for the next level once the finished level has saved its result.
    GameFlowManager::nextLevelEvent.add(listener_, [this] {
        GameReport::LevelState level;
        if (GameReport::levelState(level)) {
            // The rank pointer leads into the live display, so the text is copied into the entry
            // at once.
            note(Kind::Finish, *level.rank, level.clock);
        } else {
            // Without a display the finish is still noted, with an empty rank and a clock of 0.
            note(Kind::Finish);
        }
    });
}

RunReport::~RunReport() {
    // The sink's callback holds this, so it has to go before the object does.
    Log::removeSink(logSink_);
}

const char* RunReport::kindName(Kind kind) {
    switch (kind) {
        case Kind::SceneLoad:
            return "scene load";
        case Kind::Death:
            return "death";
        case Kind::Revival:
            return "revival";
        case Kind::Sound:
            return "sound";
        case Kind::Notification:
            return "notification";
        case Kind::Advertising:
            return "advertising";
        case Kind::Rank:
            return "rank";
        case Kind::Finish:
            return "finish";
    }
    return "";
}

void RunReport::note(Kind kind, std::string detail, float clock) {
    // frames_ counts completed frames, so the start scene's load and events during the first step
    // both carry frame 0.
    timeline_.push_back({frames_, engine_.unscaledTime(), kind, std::move(detail), clock});
}

void RunReport::noteLog(std::string_view line) {
    // A line written every step must not grow the report: repeats only count.
    const std::string key(line);
    // The map holds positions in log_, which stay valid because log_ is only ever appended to.
    if (const auto found = logIndex_.find(key); found != logIndex_.end()) {
        ++log_[found->second].count;
        return;
    }
    // Checked after the lookup, so lines already kept go on counting once the limit is reached.
    // Beyond it each arrival counts, even a repeat of the same new line.
    if (log_.size() >= kMaxLogEntries) {
        ++droppedLogLines_;
        return;
    }
    logIndex_.emplace(key, log_.size());
    log_.push_back({frames_, key, 1});
}

void RunReport::afterFrame(const Engine& /*engine*/) {
    GameReport::LevelState level;
    if (GameReport::levelState(level)) {
        // An empty rank is stored but not noted, so a display going from "B" to empty and back to
        // "B" notes the rank twice.
        if (!level.rank->empty() && *level.rank != lastLevel_.rank) note(Kind::Rank, *level.rank);
        if (*level.rank != lastLevel_.rank) lastLevel_.rank = *level.rank;
        // Left untouched when no display exists, so finish can still give the last values after
        // the level is gone.
        lastLevel_.seen = true;
        lastLevel_.clock = level.clock;
        lastLevel_.deaths = level.deaths;
    }

    const auto& sounds = AudioMixer::shared().played();
    if (sounds.size() < soundsSeen_) soundsSeen_ = 0;  // the record was cleared
    // The index remembers how far the list was read: with 3 seen and 5 played, entries 3 and 4 are
    // noted and the index ends at 5.
    for (; soundsSeen_ < sounds.size(); ++soundsSeen_) note(Kind::Sound, sounds[soundsSeen_].clip);
    const auto& texts = GameReport::notifications();
    if (texts.size() < notificationsSeen_) notificationsSeen_ = 0;
    for (; notificationsSeen_ < texts.size(); ++notificationsSeen_)
        note(Kind::Notification, texts[notificationsSeen_]);
    const auto& requests = AdvertisingService::shared().requests();
    if (requests.size() < requestsSeen_) requestsSeen_ = 0;
    for (; requestsSeen_ < requests.size(); ++requestsSeen_) {
        note(Kind::Advertising, requestKindName(requests[requestsSeen_].kind));
    }
    // Comes last so that everything noted above shares the number of the frame just played.
    ++frames_;
}

nlohmann::json RunReport::finish(const Engine& engine) const {
    nlohmann::json report;
    report["scene"] = SceneManager::activeScene().name;
    report["scenes"] = scenes_;
    report["frames"] = frames_;
    report["seconds"] = engine.unscaledTime();
    // The level's clock, rank and deaths as last shown (the level may have been left since).
    if (lastLevel_.seen) {
        report["clock"] = lastLevel_.clock;
        report["rank"] = lastLevel_.rank;
        report["deaths"] = lastLevel_.deaths;
    } else {
        // Null marks a run that never showed a level; summaryLine tests for a numeric clock and
        // then leaves the level part out.
        report["clock"] = report["rank"] = report["deaths"] = nullptr;
    }

    nlohmann::json sounds = nlohmann::json::array();
    // Taken from the mixer's own record, not the timeline, so it also holds sounds played since
    // the last afterFrame.
    for (const auto& s : AudioMixer::shared().played()) sounds.push_back(s.clip);
    report["sounds"] = std::move(sounds);
    report["notifications"] = GameReport::notifications();

    nlohmann::json ads = nlohmann::json::array();
    for (const AdRequest& r : AdvertisingService::shared().requests()) {
        nlohmann::json entry = {{"kind", requestKindName(r.kind)}, {"time", r.time}, {"shown", r.shown}};
        // The key is left out when the request has no completion result, which keeps that apart
        // from false.
        if (r.completed) entry["completed"] = *r.completed;
        ads.push_back(std::move(entry));
    }
    report["advertising"] = std::move(ads);
    report["addresses"] = AddressOpener::requests();

    nlohmann::json timeline = nlohmann::json::array();
    for (const Entry& e : timeline_) {
        nlohmann::json entry = {{"frame", e.frame}, {"time", e.time}, {"event", kindName(e.kind)}};
        // The one detail string gets a key that fits the event; deaths and revivals carry none.
        switch (e.kind) {
            case Kind::SceneLoad:
                entry["scene"] = e.detail;
                break;
            case Kind::Sound:
                entry["clip"] = e.detail;
                break;
            case Kind::Notification:
                entry["text"] = e.detail;
                break;
            case Kind::Advertising:
                entry["kind"] = e.detail;
                break;
            case Kind::Rank:
                entry["rank"] = e.detail;
                break;
            case Kind::Finish:
                entry["clock"] = e.clock;
                entry["rank"] = e.detail;
                break;
            case Kind::Death:
            case Kind::Revival:
                break;
        }
        timeline.push_back(std::move(entry));
    }
    report["timeline"] = std::move(timeline);

    nlohmann::json log = nlohmann::json::array();
    for (const LogEntry& e : log_) {
        nlohmann::json entry = {{"frame", e.frame}, {"line", e.line}};
        // A missing count means the line came once; frame is where it first appeared.
        if (e.count > 1) entry["count"] = e.count;
        log.push_back(std::move(entry));
    }
    if (droppedLogLines_ > 0) {
        // The closing entry stands for the lines over the limit, stamped with the final frame
        // count.
        log.push_back({{"frame", frames_},
                       {"line", "more distinct log lines than the report keeps"},
                       {"count", droppedLogLines_}});
    }
    report["log"] = std::move(log);
    report["preferences"] = PreferencesStore::shared().toJson();
    return report;
}

}  // namespace tenacts
