// SPDX-License-Identifier: MIT
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tenacts {

class PreferencesStore;

/// Where advertisements come from.
enum class AdPolicy {
    /// Full-screen cards for the game's own levels (the desktop's choice).
    House,
    /// Nothing is ever available; a rewarded video completes with false.
    None,
    /// Availability and outcomes come from script() (tests and headless runs).
    Scripted,
};

/// What was asked of the service.
enum class AdRequestKind { Initialize, Interstitial, RewardedVideo, HideBanner };

/// One request, for the headless report and tests.
struct AdRequest {
    AdRequestKind kind = AdRequestKind::Initialize;
    /// Engine's unscaled seconds when asked (the service's own ticked clock when no engine runs).
    double time = 0.0;
    /// An advertisement was put up for it.
    bool shown = false;
    /// Rewarded videos: the flag handed to the completion handler, once it has run.
    std::optional<bool> completed;
};

enum class AdCardKind { Interstitial, RewardedVideo };

/// The house card on screen, as the front end draws it.
struct AdCard {
    AdCardKind kind = AdCardKind::Interstitial;
    std::string headline;
    std::string body;
    /// Unscaled seconds the card has been up.
    double elapsed = 0.0;
    /// Interstitial: seconds before it may be closed; rewarded video: seconds to watch to earn the reward.
    double length = 0.0;
    /// close() is accepted now (interstitial after its 3 s; a rewarded video may always be left, unrewarded).
    bool closable = false;
};

/// The scripted policy's answers; tests and headless runs set them.
struct AdScript {
    bool interstitialAvailable = false;
    /// Outcomes of the next rewarded videos, used first, one per video.
    std::deque<bool> rewardedOutcomes;
    /// Outcome of every rewarded video once rewardedOutcomes is empty.
    bool rewardedOutcome = false;
    /// Unscaled seconds a scripted advertisement stays up before its handler runs (0: until the next tick).
    double showSeconds = 0.0;
};

/// Whether the player agreed to personalised advertising; stored for the ad networks, unused by house cards.
enum class AdConsent { Unknown = 0, Granted = 1, Refused = 2 };

/// The game's one advertising service. Main thread only. Completion and closed handlers never run inside the
/// call that passed them: they run from tick(), which the front end calls once per frame, after Engine::step,
/// with the frame's unscaled seconds.
class AdvertisingService {
public:
    /// Seconds before a house interstitial may be closed.
    static constexpr double interstitialClosableAfter = 3.0;
    /// Seconds a house rewarded video must run to count as watched.
    static constexpr double rewardedVideoLength = 5.0;
    /// Its own entries in the preferences store (ints).
    static constexpr const char* consentKey = "AdvertisingService.consent";
    static constexpr const char* adsRemovedKey = "AdvertisingService.adsRemoved";

    /// The shared service, made on first use with the None policy.
    static AdvertisingService& shared();
    /// "house", "none" or "scripted" (the command line's names); nothing for any other name.
    static std::optional<AdPolicy> policyFromName(std::string_view name);
    /// The name policyFromName reads, for log lines and reports.
    static const char* policyName(AdPolicy policy);

    AdvertisingService() = default;
    AdvertisingService(const AdvertisingService&) = delete;
    AdvertisingService& operator=(const AdvertisingService&) = delete;

    /// Chosen at start-up; changing it takes down a card on screen (its handler gets the not-watched
    /// outcome).
    void setPolicy(AdPolicy policy);
    AdPolicy policy() const { return policy_; }
    /// The scripted policy's answers (read at each request).
    AdScript& script() { return script_; }

    /// Prepares the service; the main menu calls it on its first frame. Repeating it is harmless.
    void initialize();
    bool isInitialized() const { return initialized_; }
    /// An interstitial could be shown now: house when no card is up, scripted as scripted; never when ads
    /// were removed.
    bool isInterstitialAvailable() const;
    /// Shows an interstitial if one is available; `closed` (optional) runs from tick() once it is gone, or on
    /// the next tick when none could be shown.
    void showInterstitial(std::function<void()> closed = {});
    /// Shows a rewarded video; `done` runs once from tick() with true only when it was watched to the end
    /// (house: the card ran its 5 s; none: false on the next tick; scripted: the scripted outcome).
    void showRewardedVideo(std::function<void(bool completed)> done);
    /// Removes any banner (house and the others show none, so this is only recorded).
    void hideBanner();
    /// An advertisement is up; the front end pauses play and input meanwhile.
    bool isShowing() const { return showing_.has_value(); }

    /// The house card on screen, if any.
    const std::optional<AdCard>& currentCard() const { return card_; }
    /// The player closes the card: an interstitial only once closable (false before); a rewarded video at any
    /// time, which counts as not watched unless it had run to the end.
    bool close();
    /// The player leaves a rewarded video early (not watched); for an interstitial the same as close().
    bool skip();

    /// Advances the service's clock by `unscaledSeconds` (>= 0): ends cards and scripted ads that are due,
    /// then runs the handlers that are due, in the order they became due.
    void tick(double unscaledSeconds);

    /// Every request made, in order.
    const std::vector<AdRequest>& requests() const { return requests_; }

    /// The stored consent (Unknown until set); kept under consentKey.
    AdConsent consent() const;
    void setConsent(AdConsent consent);
    /// The player bought the game's ad-free mode: no interstitial is available any more (rewarded videos
    /// stay).
    bool adsRemoved() const;
    /// Kept under adsRemovedKey; a full reset of the store brings the advertisements back.
    void setAdsRemoved(bool removed);

    /// Reads and writes its entries in `store` instead of PreferencesStore::shared() (tests).
    void useStore(PreferencesStore& store) { store_ = &store; }
    /// Back to the state of first use: policy None, no card, no handlers, no requests, default script, the
    /// shared store. For tests; the game never needs it.
    void reset();

private:
    struct Showing {
        AdCardKind kind = AdCardKind::Interstitial;
        std::size_t request = 0;  // index into requests_
        double elapsed = 0.0;
        double endsAfter =
            -1.0;  // scripted: seconds until it ends by itself; house interstitials wait for close
        bool outcome = false;  // scripted rewarded videos
        std::function<void()> closed;
        std::function<void(bool)> done;
    };

    PreferencesStore& store() const;
    std::size_t record(AdRequestKind kind, bool shown);
    double now() const;
    void finish(bool watched);
    void later(std::function<void()> call) { due_.push_back(std::move(call)); }

    AdPolicy policy_ = AdPolicy::None;
    AdScript script_;
    bool initialized_ = false;
    std::optional<Showing> showing_;
    std::optional<AdCard> card_;
    std::vector<std::function<void()>> due_;
    std::vector<AdRequest> requests_;
    double clock_ = 0.0;
    int cardsShown_ = 0;
    PreferencesStore* store_ = nullptr;
};

}  // namespace tenacts
