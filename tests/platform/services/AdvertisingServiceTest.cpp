// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/services/AdvertisingService.h"
#include "platform/services/PreferencesStore.h"

namespace tenacts {
namespace {

// Drives AdvertisingService with a clock the tests advance by hand. A test picks a policy, asks
// for an interstitial or a rewarded video, and then moves time on with tick() or run(). Callbacks
// are delivered from a tick, not from the call that asked, closed or skipped, so tests often tick
// by 0.0 before they read an outcome. requests() records what was asked, when, and how it ended.
// Each fixture test has a service and store of its own; the last test uses the shared object.
class AdvertisingServiceTest : public ::testing::Test {
protected:
    void SetUp() override { ads.useStore(store); }

    // Ticks like a front end at 60 frames a second.
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so a product just under a whole number
        // does not lose one: 2.9 seconds are 174 ticks and 0.1 seconds are 6.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) ads.tick(1.0 / 60.0);
    }
    std::function<void(bool)> recordInto(std::vector<bool>& outcomes) {
        // The callback keeps a reference, so the vector must live until the service has delivered
        // or dropped it.
        return [&outcomes](bool completed) { outcomes.push_back(completed); };
    }

    LogCapture log;
    // Declared before ads, so it is destroyed after the service that reads from it.
    PreferencesStore store;
    AdvertisingService ads;
};

TEST_F(AdvertisingServiceTest, NonePolicyShowsNothingAndFailsRewardedVideosOnTheNextTick) {
    ads.setPolicy(AdPolicy::None);
    EXPECT_FALSE(ads.isInterstitialAvailable());
    int closed = 0;
    ads.showInterstitial([&] { ++closed; });
    std::vector<bool> outcomes;
    ads.showRewardedVideo(recordInto(outcomes));
    EXPECT_FALSE(ads.isShowing());
    EXPECT_TRUE(outcomes.empty()) << "never inside the call that asked";
    // A tick of no length is enough, because a waiting callback depends on the next tick and not
    // on time passing.
    ads.tick(0.0);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    // The closing callback comes even though nothing was shown, so a game that waits for it can go
    // on.
    EXPECT_EQ(closed, 1);
    ASSERT_EQ(ads.requests().size(), 2u);
    EXPECT_FALSE(ads.requests()[0].shown);
    EXPECT_EQ(ads.requests()[1].completed, std::optional<bool>(false));
    EXPECT_TRUE(log.contains("AdvertisingService: interstitial not available (none)"));
}

TEST_F(AdvertisingServiceTest, ScriptedPolicyAnswersAsScripted) {
    ads.setPolicy(AdPolicy::Scripted);
    EXPECT_FALSE(ads.isInterstitialAvailable());
    // The script is read live: changing it alters the next answer without setting the policy
    // again.
    ads.script().interstitialAvailable = true;
    EXPECT_TRUE(ads.isInterstitialAvailable());
    ads.showInterstitial();
    EXPECT_TRUE(ads.isShowing());
    EXPECT_FALSE(ads.isInterstitialAvailable()) << "not while one is up";
    ads.tick(1.0 / 60.0);
    EXPECT_FALSE(ads.isShowing());

    // The listed outcomes are used up first, then rewardedOutcome answers, so three videos give
    // true, false, true.
    ads.script().rewardedOutcomes = {true, false};
    ads.script().rewardedOutcome = true;
    ads.script().showSeconds = 1.0;
    std::vector<bool> outcomes;
    for (int i = 0; i < 3; ++i) {
        ads.showRewardedVideo(recordInto(outcomes));
        run(0.5);
        EXPECT_TRUE(ads.isShowing());
        run(0.5);
        EXPECT_FALSE(ads.isShowing());
    }
    EXPECT_EQ(outcomes, (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(ads.currentCard()) << "scripted advertisements draw nothing";
}

TEST_F(AdvertisingServiceTest, HouseInterstitialClosesOnlyAfterThreeSeconds) {
    ads.setPolicy(AdPolicy::House);
    ASSERT_TRUE(ads.isInterstitialAvailable());
    int closed = 0;
    ads.showInterstitial([&] { ++closed; });
    ASSERT_TRUE(ads.currentCard());
    EXPECT_EQ(ads.currentCard()->kind, AdCardKind::Interstitial);
    EXPECT_FALSE(ads.currentCard()->headline.empty());
    run(2.9);
    EXPECT_FALSE(ads.currentCard()->closable);
    // A close that comes too early returns false and leaves the card up.
    EXPECT_FALSE(ads.close());
    EXPECT_FALSE(ads.skip());
    run(0.1);
    // The card must become closable on tick 174 + 6 = 180, although 180 added steps of 1/60 may
    // miss 3.0 by a rounding error.
    EXPECT_TRUE(ads.currentCard()->closable);
    run(10.0);
    EXPECT_TRUE(ads.isShowing()) << "it waits for the player";
    EXPECT_TRUE(ads.close());
    EXPECT_FALSE(ads.currentCard());
    // close() takes the card down at once, but its callback still waits for the next tick.
    EXPECT_EQ(closed, 0);
    ads.tick(0.0);
    EXPECT_EQ(closed, 1);
}

TEST_F(AdvertisingServiceTest, HouseRewardedVideoCountsOnlyWhenItRunsToTheEnd) {
    ads.setPolicy(AdPolicy::House);
    std::vector<bool> outcomes;
    ads.showRewardedVideo(recordInto(outcomes));
    run(4.9);
    // Skipping works at any moment tried here, even 0.1 seconds before the end, but the video then
    // counts as not watched.
    EXPECT_TRUE(ads.skip());
    ads.tick(0.0);
    EXPECT_EQ(outcomes, std::vector<bool>{false});

    ads.showRewardedVideo(recordInto(outcomes));
    std::vector<bool> second;
    // Asking while a video is up refuses the new request with false and leaves the running one
    // alone. The first video still ends at 297 + 3 = 300 ticks, which is 5 seconds.
    ads.showRewardedVideo(recordInto(second));
    run(4.95);
    EXPECT_TRUE(ads.isShowing());
    EXPECT_EQ(second, std::vector<bool>{false}) << "one video at a time";
    run(0.05);
    EXPECT_FALSE(ads.isShowing());
    EXPECT_EQ(outcomes, (std::vector<bool>{false, true}));
    ASSERT_EQ(ads.requests().size(), 3u);
    EXPECT_EQ(ads.requests()[1].completed, std::optional<bool>(true));
    EXPECT_EQ(ads.requests()[2].completed, std::optional<bool>(false)) << "refused at once";
}

TEST_F(AdvertisingServiceTest, RecordsEveryRequestWithItsTime) {
    ads.setPolicy(AdPolicy::House);
    ads.initialize();
    run(1.0);
    ads.hideBanner();
    ads.showInterstitial();
    const std::vector<AdRequest>& r = ads.requests();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].kind, AdRequestKind::Initialize);
    EXPECT_EQ(r[1].kind, AdRequestKind::HideBanner);
    EXPECT_EQ(r[2].kind, AdRequestKind::Interstitial);
    EXPECT_TRUE(r[2].shown);
    // Request times are the sum of the ticks so far, here 60 steps of 1/60, hence the small
    // tolerance.
    EXPECT_NEAR(r[1].time, 1.0, 1e-9);
    EXPECT_TRUE(ads.isInitialized());
}

TEST_F(AdvertisingServiceTest, KeepsConsentAndRemovedAdsInThePreferencesStore) {
    ads.setPolicy(AdPolicy::House);
    EXPECT_EQ(ads.consent(), AdConsent::Unknown);
    ads.setConsent(AdConsent::Refused);
    ads.setAdsRemoved(true);
    // The refusal is stored as the number 2, so renumbering AdConsent would change the meaning of
    // choices already saved.
    EXPECT_EQ(store.getInt(AdvertisingService::consentKey), 2);
    EXPECT_FALSE(ads.isInterstitialAvailable());
    std::vector<bool> outcomes;
    ads.showRewardedVideo(recordInto(outcomes));
    EXPECT_TRUE(ads.isShowing()) << "rewarded videos are the player's choice and stay";
    ads.skip();

    // Emptying the store changes the service's answers at once, so neither setting may be cached
    // in the service.
    store.deleteAll();
    EXPECT_EQ(ads.consent(), AdConsent::Unknown);
    EXPECT_TRUE(ads.isInterstitialAvailable());
}

TEST_F(AdvertisingServiceTest, PoliciesAreChosenByName) {
    EXPECT_EQ(AdvertisingService::policyFromName("house"), AdPolicy::House);
    EXPECT_EQ(AdvertisingService::policyFromName("none"), AdPolicy::None);
    EXPECT_EQ(AdvertisingService::policyFromName("scripted"), AdPolicy::Scripted);
    // Names are matched exactly, case included, and an unknown one gives no policy instead of a
    // default.
    EXPECT_EQ(AdvertisingService::policyFromName("House"), std::nullopt);
    EXPECT_EQ(AdvertisingService::policyFromName(""), std::nullopt);
}

TEST_F(AdvertisingServiceTest, ChangingPolicyTakesDownTheCardAsNotWatched) {
    ads.setPolicy(AdPolicy::House);
    std::vector<bool> outcomes;
    ads.showRewardedVideo(recordInto(outcomes));
    // The card goes at once, but whoever asked for the video still gets an answer on the next
    // tick.
    ads.setPolicy(AdPolicy::None);
    EXPECT_FALSE(ads.isShowing());
    ads.tick(0.0);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
}

TEST(AdvertisingServiceShared, IsOneObjectMadeOnFirstUseWithNoAdvertisements) {
    AdvertisingService& ads = AdvertisingService::shared();
    // The shared object lives as long as the test process, so anything another test left in it has
    // to be cleared before its policy is checked.
    ads.reset();
    EXPECT_EQ(&ads, &AdvertisingService::shared());
    EXPECT_EQ(ads.policy(), AdPolicy::None);
}

}  // namespace
}  // namespace tenacts
