// SPDX-License-Identifier: MIT
#include "platform/services/AdvertisingService.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/PreferencesStore.h"

namespace tenacts {
namespace {

// Float frame times summed over 5 s may land a hair short of 5; the card must not need an extra frame for it.
constexpr double kEpsilon = 1e-6;

struct HouseCard {
    const char* headline;
    const char* body;
};

// Our own levels are the only thing we advertise.
constexpr std::array<HouseCard, 5> kHouseCards{{
    {"Ten missions, one clock", "Finish a mission fast enough and the rank stays PERFECT."},
    {"Find every star", "Every mission hides one star. Have you found them all?"},
    {"Beat your best time", "Walk back to any portal on the map and take a better rank."},
    {"Mind the dark", "Light-up doors show the way through the darkest missions."},
    {"Kick, bounce, fly", "Boxes, trampolines and cannons: every mission has its trick."},
}};
constexpr HouseCard kRewardedCard{"Watch to the end", "Stay until the bar is full to earn your reward."};

void note(std::string_view what, AdPolicy policy) {
    Log::write(fmt::format("AdvertisingService: {} ({})", what, AdvertisingService::policyName(policy)));
}

}  // namespace

AdvertisingService& AdvertisingService::shared() {
    static AdvertisingService service;
    return service;
}

// The match is exact and case-sensitive, so "House" gives nothing.
std::optional<AdPolicy> AdvertisingService::policyFromName(std::string_view name) {
    if (name == "house") return AdPolicy::House;
    if (name == "none") return AdPolicy::None;
    if (name == "scripted") return AdPolicy::Scripted;
    return std::nullopt;
}

const char* AdvertisingService::policyName(AdPolicy policy) {
    switch (policy) {
        case AdPolicy::House:
            return "house";
        case AdPolicy::None:
            return "none";
        case AdPolicy::Scripted:
            return "scripted";
    }
    // Reached only by a value outside the three enumerators.
    return "?";
}

PreferencesStore& AdvertisingService::store() const {
    return store_ ? *store_ : PreferencesStore::shared();
}

// Used for request time stamps only; how long an advertisement has been up is counted by tick() in
// Showing::elapsed.
double AdvertisingService::now() const {
    const Engine* engine = Engine::currentOrNull();
    return engine ? engine->unscaledTime() : clock_;
}

// Hands back an index because a reference would dangle once requests_ grows. The index stays right
// because entries are only appended until reset() clears them.
std::size_t AdvertisingService::record(AdRequestKind kind, bool shown) {
    requests_.push_back({kind, now(), shown, std::nullopt});
    return requests_.size() - 1;
}

void AdvertisingService::setPolicy(AdPolicy policy) {
    // Must come before the assignment: finish() logs the policy that put the advertisement up, and
    // the old one's state must be gone before the new policy answers requests.
    if (showing_) finish(false);
    policy_ = policy;
    note("policy", policy_);
}

void AdvertisingService::initialize() {
    record(AdRequestKind::Initialize, false);
    initialized_ = true;
    note("initialize", policy_);
}

// Only interstitials ask this. showRewardedVideo() makes its own check, which leaves out
// adsRemoved(), so rewarded videos stay after the purchase.
bool AdvertisingService::isInterstitialAvailable() const {
    if (showing_ || adsRemoved()) return false;
    switch (policy_) {
        case AdPolicy::House:
            return true;
        case AdPolicy::None:
            return false;
        case AdPolicy::Scripted:
            return script_.interstitialAvailable;
    }
    return false;
}

void AdvertisingService::showInterstitial(std::function<void()> closed) {
    // Asked before showing_ is filled, since the answer turns false as soon as something is up.
    const bool available = isInterstitialAvailable();
    const std::size_t request = record(AdRequestKind::Interstitial, available);
    if (!available) {
        note("interstitial not available", policy_);
        // The caller is told through the queue even on failure, so `closed` never runs inside this
        // call and game flow that waits for it still goes on.
        if (closed) later(std::move(closed));
        return;
    }
    note("interstitial shown", policy_);
    Showing s;
    s.kind = AdCardKind::Interstitial;
    s.request = request;
    s.closed = std::move(closed);
    if (policy_ == AdPolicy::House) {
        // Cards rotate in order over the whole session: the counter goes 0 to 4, and the sixth
        // card has index 5 % 5 = 0, the first again. endsAfter keeps its -1 here, so tick() never
        // ends a house interstitial.
        const HouseCard& c = kHouseCards[static_cast<std::size_t>(cardsShown_++) % kHouseCards.size()];
        card_ = AdCard{AdCardKind::Interstitial, c.headline, c.body, 0.0, interstitialClosableAfter, false};
    } else {
        // No card_ is made for a scripted advertisement; isShowing() is true while currentCard()
        // stays empty.
        s.endsAfter = script_.showSeconds;
    }
    showing_ = std::move(s);
}

void AdvertisingService::showRewardedVideo(std::function<void(bool completed)> done) {
    const bool available = !showing_ && policy_ != AdPolicy::None;
    const std::size_t request = record(AdRequestKind::RewardedVideo, available);
    if (!available) {
        // Recorded at once, although the handler itself hears of it from the next tick().
        requests_[request].completed = false;
        note("rewarded video not available", policy_);
        if (done) later([done = std::move(done)] { done(false); });
        return;
    }
    note("rewarded video shown", policy_);
    Showing s;
    s.kind = AdCardKind::RewardedVideo;
    s.request = request;
    s.done = std::move(done);
    if (policy_ == AdPolicy::House) {
        // It ends by itself once watched; leaving earlier forfeits the reward.
        s.endsAfter = rewardedVideoLength;
        s.outcome = true;
        card_ = AdCard{AdCardKind::RewardedVideo, kRewardedCard.headline,
                       kRewardedCard.body,        0.0,
                       rewardedVideoLength,       true};
    } else {
        s.endsAfter = script_.showSeconds;
        // Queued outcomes are used up one per video shown. With the queue {true, false} and a
        // default of false, the first video is rewarded and later ones are not. A refused request
        // returns above and takes nothing from the queue.
        if (script_.rewardedOutcomes.empty()) {
            s.outcome = script_.rewardedOutcome;
        } else {
            s.outcome = script_.rewardedOutcomes.front();
            script_.rewardedOutcomes.pop_front();
        }
    }
    showing_ = std::move(s);
}

void AdvertisingService::hideBanner() {
    record(AdRequestKind::HideBanner, false);
    note("hide banner", policy_);
}

bool AdvertisingService::close() {
    if (!showing_) return false;
    if (showing_->kind == AdCardKind::Interstitial) {
        // The minimum time holds for house cards only; a scripted interstitial can be closed at
        // once. The epsilon matches the one in tick(), so this agrees with the card's `closable`
        // flag.
        if (policy_ == AdPolicy::House && showing_->elapsed + kEpsilon < interstitialClosableAfter)
            return false;
        finish(false);
        return true;
    }
    // Always unrewarded: a video that ran its full length was already ended by tick(), so one
    // still up here was left early.
    finish(false);
    return true;
}

bool AdvertisingService::skip() {
    if (!showing_) return false;
    if (showing_->kind == AdCardKind::Interstitial) return close();
    finish(false);
    return true;
}

// The single way an advertisement ends apart from reset(). showing_ must hold a value. It clears
// the screen state, then queues the handler rather than calling it, so the handler finds the
// service free and may request another advertisement.
void AdvertisingService::finish(bool watched) {
    Showing s = std::move(*showing_);
    showing_.reset();
    card_.reset();
    if (s.kind == AdCardKind::Interstitial) {
        note("interstitial closed", policy_);
        if (s.closed) later(std::move(s.closed));
        return;
    }
    requests_[s.request].completed = watched;
    note(watched ? "rewarded video watched" : "rewarded video not watched", policy_);
    if (s.done) later([done = std::move(s.done), watched] { done(watched); });
}

void AdvertisingService::tick(double unscaledSeconds) {
    // A negative step counts as zero, so neither the clock nor a card's elapsed time ever runs
    // backwards.
    const double dt = std::max(0.0, unscaledSeconds);
    clock_ += dt;
    if (showing_) {
        showing_->elapsed += dt;
        if (card_) {
            card_->elapsed = showing_->elapsed;
            if (card_->kind == AdCardKind::Interstitial) {
                card_->closable = card_->elapsed + kEpsilon >= interstitialClosableAfter;
            }
        }
        // A negative endsAfter means it waits for close(). With endsAfter 5.0, an elapsed time of
        // 4.9999995 already ends it, as the epsilon lifts it past 5. A handler queued here still
        // runs in this same tick, below.
        if (showing_->endsAfter >= 0.0 && showing_->elapsed + kEpsilon >= showing_->endsAfter) {
            finish(showing_->kind == AdCardKind::RewardedVideo && showing_->outcome);
        }
    }
    // Handlers queued by these handlers wait for the next tick, so one cannot hold the frame in a loop.
    auto calls = std::move(due_);
    // A moved-from vector has no promised content, so it is emptied before handlers start adding
    // to it.
    due_.clear();
    for (auto& call : calls) call();
}

AdConsent AdvertisingService::consent() const {
    // Any stored number other than 1 or 2 reads as Unknown. The numbers must stay equal to the
    // AdConsent values that setConsent() writes.
    const int v = store().getInt(consentKey);
    return v == 1 ? AdConsent::Granted : v == 2 ? AdConsent::Refused : AdConsent::Unknown;
}

void AdvertisingService::setConsent(AdConsent consent) {
    store().setInt(consentKey, static_cast<int>(consent));
}

bool AdvertisingService::adsRemoved() const {
    return store().getInt(adsRemovedKey) > 0;
}

void AdvertisingService::setAdsRemoved(bool removed) {
    store().setInt(adsRemovedKey, removed ? 1 : 0);
}

// Drops a running advertisement and queued handlers without calling them, unlike setPolicy().
// Stored consent and the ads-removed entry are left alone, since they belong to the store.
void AdvertisingService::reset() {
    policy_ = AdPolicy::None;
    script_ = AdScript{};
    initialized_ = false;
    showing_.reset();
    card_.reset();
    due_.clear();
    requests_.clear();
    clock_ = 0.0;
    cardsShown_ = 0;
    store_ = nullptr;
}

}  // namespace tenacts
