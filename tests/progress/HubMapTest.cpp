// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "platform/engine/SceneManager.h"
#include "platform/kit/LevelExit.h"
#include "platform/services/PreferencesStore.h"
#include "progress/AccessLevels.h"
#include "progress/ActScript.h"
#include "progress/DynamicStartPosition.h"
#include "progress/LevelsTracker.h"
#include "progress/RattingScript.h"
#include "support/HubFixture.h"
#include "support/KitScene.h"

namespace tenacts::testing {
namespace {

// Checks what the hub shows and stores as the player moves between levels. Portals read a level's
// rank, time, star and unlock state from the preferences store, so the tests write keys there and
// then compare the marks. A character standing in a portal brings up the hint, and crouching there
// records the level and loads its scene. Coming back, the hub uses the recorded level to place the
// start point, offer a missing star and open the rating prompt. Stored values have to be in place
// before the scene or refresh that reads them.
constexpr Color kPerfect{0.1f, 0.9f, 0.9f};
constexpr Color kGold{1.0f, 0.8f, 0.0f};
constexpr Color kSilver{0.7f, 0.7f, 0.7f};
constexpr Color kBronze{0.6f, 0.4f, 0.2f};
constexpr Color kNoRank{0.9f, 0.1f, 0.1f};
constexpr Color kDullMedal{0.0f, 0.0f, 0.0f, 0.5f};

/// What one portal shows, as the player sees it.
struct Portal {
    Ref<ActScript> act;
    Ref<GameObject> hover;
    Ref<GameObject> notHover;
    Ref<GameObject> done;
    Ref<GameObject> blocker;
    Ref<GameObject> star;
    Ref<GameObject> challenge;
    Ref<TextLabel> title;
    Ref<TextLabel> time;
    Ref<TextLabel> rank;
    Ref<Image> medal;
    Ref<LevelExit> exit;
};

/// Builds a portal of level `n` on `go` with every mark authored shown, as a designer leaves them.
Portal buildPortal(GameObject& go, int n, bool ui) {
    auto part = [&go](const char* name) {
        GameObject& o = GameObject::create(name);
        o.transform().setParent(&go.transform(), false);
        return Ref<GameObject>(o);
    };
    Portal p;
    p.hover = part("Hover");
    p.notHover = part("NotHover");
    p.done = part("Done");
    p.blocker = part("Blocker");
    p.star = part("Star");
    p.challenge = part("Challenge");
    p.title = part("Title")->addComponent<TextLabel>();
    p.time = part("Time")->addComponent<TextLabel>();
    p.rank = part("Rank")->addComponent<TextLabel>();
    p.medal = part("Medal")->addComponent<Image>();
    p.exit = go.addComponent<LevelExit>();
    // Touching the portal must not leave the hub by itself. The character has to crouch in it
    // first, and with this left on, walking past would load the level.
    p.exit->activateOnTouch = false;
    ObjectBatch batch;  // the portal's links are all set before it is created, as a scene file does
    auto& act = go.addComponent<ActScript>();
    act.LevelNumber = n;
    act.UI = ui;
    act.HoverUI = p.hover;
    act.NotHoverUI = p.notHover;
    act.LevelDone = p.done;
    act.LevelBlocker = p.blocker;
    act.Star = p.star;
    act.Challlange = p.challenge;
    act.LevelNameText = p.title;
    act.LevelTime_Text = p.time;
    act.RankName_Text = p.rank;
    act.RankImage = p.medal;
    act.flvl = p.exit;
    // The order is the lookup order: PERFECT, GOLD, SILVER, BRONZE and last the colour for no
    // rank. ActScript needs all five entries.
    act._colors = {kPerfect, kGold, kSilver, kBronze, kNoRank};
    p.act = act;
    return p;
}

// ------------------------------------------------------------------------------------------ portals

class ActScriptPortal : public HubFixture {
protected:
    Portal portal(int n, bool ui = false) {
        return buildPortal(object("Portal " + std::to_string(n)), n, ui);
    }
};

// The marks were built shown, so each hidden one proves that ActScript switched it off. A level
// without a stored rank has empty rank text but still takes the no-rank colour, and its medal
// stays dull.
TEST_F(ActScriptPortal, OnAFreshStoreShowsTheBarrierAndNoProgress) {
    Portal p = portal(3);
    frames(1);
    EXPECT_EQ(p.title->text(), "Act 3");
    EXPECT_EQ(p.exit->targetScene, "mission 3");
    EXPECT_TRUE(p.blocker->activeSelf());
    EXPECT_FALSE(p.done->activeSelf());
    EXPECT_FALSE(p.star->activeSelf());
    EXPECT_FALSE(p.challenge->activeSelf());
    EXPECT_EQ(p.time->text(), "00:00");
    EXPECT_EQ(p.rank->text(), "");
    EXPECT_EQ(p.rank->color(), kNoRank);
    EXPECT_EQ(p.medal->color(), kDullMedal);
    EXPECT_FALSE(p.hover->activeSelf());
    EXPECT_TRUE(p.notHover->activeSelf());
}

// The comparison is strict. With LevelNum at 2, level 1 is below the mark and completed, while
// level 2 is equal to it and keeps its barrier. The done mark and the barrier are opposites in
// both portals.
TEST_F(ActScriptPortal, ShowsTheCompletedMarkOnlyForLevelsBelowTheUnlockMark) {
    store().setInt("LevelNum", 2);  // level 1 completed
    Portal first = portal(1);
    Portal second = portal(2);
    frames(1);
    EXPECT_TRUE(first.done->activeSelf());
    EXPECT_FALSE(first.blocker->activeSelf());
    EXPECT_FALSE(second.done->activeSelf());
    EXPECT_TRUE(second.blocker->activeSelf());
}

// The text has a colour for each rank, but the medal has two states. PERFECT turns it gold and not
// the PERFECT colour, and from SILVER down it is dull. An unknown time and a rank of NONE look
// alike except for the text.
TEST_F(ActScriptPortal, ColoursTheRankTextByRankAndTheMedalOnlyAtGoldOrBetter) {
    struct Case {
        const char* rank;
        Color text;
        Color medal;
    };
    const std::vector<Case> cases = {{"PERFECT", kPerfect, kGold},    {"GOLD", kGold, kGold},
                                     {"SILVER", kSilver, kDullMedal}, {"BRONZE", kBronze, kDullMedal},
                                     {"NONE", kNoRank, kDullMedal},   {"", kNoRank, kDullMedal}};
    Portal p = portal(5);
    frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        store().setString("LevelRank5", c.rank);
        // Reads the store again and repaints at once, so one portal can go through each case
        // without a frame between.
        p.act->ShowElements();
        EXPECT_EQ(p.rank->text(), c.rank);
        EXPECT_EQ(p.rank->color(), c.text);
        EXPECT_EQ(p.medal->color(), c.medal);
    }
}

TEST_F(ActScriptPortal, ShowsTheRecordedTimeAsTotalMinutesAndSeconds) {
    struct Case {
        float seconds;
        const char* shown;
    };
    const std::vector<Case> cases = {{0.0f, "00:00"},   {95.0f, "01:35"},  {3725.0f, "62:05"},
                                     {59.99f, "00:59"}, {600.5f, "10:00"}, {6000.0f, "100:00"}};
    Portal p = portal(2);
    frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        store().setFloat("LevelBestTime2", c.seconds);
        p.act->ShowElements();
        EXPECT_EQ(p.time->text(), c.shown);
    }
}

// The keys end in the level number, so "Star4" and "challange4" light the marks of portal 4 and
// leave those of portal 6 dark.
TEST_F(ActScriptPortal, ShowsTheStarAndChallengeOfItsOwnLevelOnly) {
    store().setInt("Star4", 1);
    store().setInt("challange4", 1);
    Portal owned = portal(4);
    Portal other = portal(6);
    frames(1);
    EXPECT_TRUE(owned.star->activeSelf());
    EXPECT_TRUE(owned.challenge->activeSelf());
    EXPECT_FALSE(other.star->activeSelf());
    EXPECT_FALSE(other.challenge->activeSelf());
}

// The UI flag shortens the title alone. The target scene is still built from the level number, so
// both entries lead to "mission 10".
TEST_F(ActScriptPortal, NamesTheLastActInFullOnTheMapAndShortInTheMenus) {
    Portal onMap = portal(10);
    Portal inMenu = portal(10, true);
    frames(1);
    EXPECT_EQ(onMap.title->text(), "Keshmire");
    EXPECT_EQ(inMenu.title->text(), "Kesh");
    EXPECT_EQ(inMenu.exit->targetScene, "mission 10");
}

TEST_F(ActScriptPortal, AMenuEntryRefreshesEachTimeItsListIsShownAndLeavesTheMapMarksAlone) {
    GameObject& list = object("List");
    Portal entry = buildPortal(child(list, "Entry"), 7, true);
    frames(1);
    EXPECT_EQ(entry.rank->text(), "");
    // Still shown as built. For a list entry ActScript leaves the done and hover marks alone,
    // while a portal on the map would have hidden both here.
    EXPECT_TRUE(entry.done->activeSelf());  // not touched in a list
    EXPECT_TRUE(entry.hover->activeSelf());

    // The store changes while the list is hidden, so showing it again is what must bring the new
    // values in. No frame runs before the checks, so the refresh has to happen on activation.
    // Level 7 is now below the mark of 8, which takes the barrier away.
    list.setActive(false);
    store().setString("LevelRank7", "GOLD");
    store().setInt("LevelNum", 8);
    list.setActive(true);
    EXPECT_EQ(entry.rank->text(), "GOLD");
    EXPECT_FALSE(entry.blocker->activeSelf());
}

// SILVER would need the third colour and the list has two. The text must fall back to white
// without reading past the end of the list. The second frame is there to show that the message is
// not logged again.
TEST_F(ActScriptPortal, AShortColourListLeavesRanksWhiteAndSaysSoOnce) {
    Portal p = portal(2);
    p.act->_colors = {kPerfect, kGold};
    store().setString("LevelRank2", "SILVER");
    frames(2);
    EXPECT_EQ(p.rank->color(), Color::white());
    EXPECT_EQ(log.count("ActScript \"Portal 2\": _colors has 2 colours, needs 5"), 1);
}

// -------------------------------------------------------------------------- the character in a portal

/// The hub's floor, one portal of level 3 around x = 3 and the character with its portal access.
class AccessLevelsPortal : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        PreferencesStore::shared().close();
        // An empty scene is enough, because the tests check just that entering the portal makes it
        // the active one.
        engine.scenes().addBuiltScene("mission 3", [] {});
        tiledFloor(-10.0f, 20.0f);
        GameObject& portalObject = trigger("Portal 3", {3.0f, 1.0f}, {1.5f, 2.0f}, "Trigger", "ActEnter");
        portal = buildPortal(portalObject, 3, false);
    }
    void TearDown() override {
        KitFixture::TearDown();
        PreferencesStore::shared().close();
    }

    void spawn(Vec2 feet) {
        k = spawnCharacter(feet);
        GameObject& hint = object("EnterText");
        hint.transform().setParent(&k.object->transform(), false);
        enterText = hint;
        access = k.object->addComponent<AccessLevels>();
        access->EnterText = hint;
        // Gives the new components time to start and the portal time to notice a character that
        // was created inside it and never walked in.
        frames(2);
    }
    // A key that was never written reads as 0, which the tests take to mean that no level was
    // entered.
    static int stored(const std::string& key) { return PreferencesStore::shared().getInt(key); }

    Portal portal;
    KitCharacter k;
    Ref<AccessLevels> access;
    Ref<GameObject> enterText;
};

// Half a second of standing still must store nothing and load nothing. Crouching then does both,
// and the level number goes to two keys, LastPlayerLevel and LastAct1.
TEST_F(AccessLevelsPortal, StandingInAPortalOnlyShowsTheHintAndCrouchingThereEntersItsLevel) {
    spawn({3.0f, 0.0f});
    EXPECT_TRUE(enterText->activeSelf());
    EXPECT_TRUE(portal.hover->activeSelf());
    EXPECT_FALSE(portal.notHover->activeSelf());
    seconds(0.5);
    EXPECT_EQ(stored("LastPlayerLevel"), 0);
    EXPECT_NE(SceneManager::activeScene().name, "mission 3");

    hold(Action::Down);
    // Waits for the scene and not for a fixed time, but gives up after 30 frames so that a portal
    // that fails to open ends in a failed check and not an endless loop.
    for (int i = 0; i < 30 && SceneManager::activeScene().name != "mission 3"; ++i) frames(1);
    EXPECT_EQ(SceneManager::activeScene().name, "mission 3");
    EXPECT_EQ(stored("LastPlayerLevel"), 3);
    EXPECT_EQ(stored("LastAct1"), 3);
}

TEST_F(AccessLevelsPortal, WalkingThroughAPortalShowsTheHintOnlyInsideAndRefreshesItOnLeaving) {
    spawn({0.0f, 0.0f});
    EXPECT_FALSE(enterText->activeSelf());
    hold(Action::Right);
    // Right stays held through this loop and the next one: the first walks the character in until
    // the hint appears, the second walks it out until the hint goes. Each stops after 120 frames
    // at the latest.
    for (int i = 0; i < 120 && !enterText->activeSelf(); ++i) frames(1);
    ASSERT_TRUE(enterText->activeSelf());
    EXPECT_TRUE(portal.hover->activeSelf());
    // A rank stored while the character stands there shows once it walks on.
    PreferencesStore::shared().setString("LevelRank3", "BRONZE");
    for (int i = 0; i < 120 && enterText->activeSelf(); ++i) frames(1);
    release(Action::Right);
    EXPECT_FALSE(enterText->activeSelf());
    EXPECT_FALSE(portal.hover->activeSelf());
    EXPECT_TRUE(portal.notHover->activeSelf());
    // Nothing asked for a refresh except leaving the portal, so the new rank shows that leaving
    // reads the store again. The last check confirms that walking through did not enter the level.
    EXPECT_EQ(portal.rank->text(), "BRONZE");
    EXPECT_EQ(stored("LastPlayerLevel"), 0);
}

// ------------------------------------------------------------------------------- the hub's start point

/// A level 3 that the hub is entered from (with the run's scene tracker and advertising manager), and
/// the hub with four portals, the rating prompt and the start point.
class DynamicStartPositionHub : public HubFixture {
protected:
    // Gives entries 0 to 3. The last level played is used directly as the index, so level 3 means
    // the fourth portal, at x = 30, and level 7 has no entry.
    static constexpr int kPortals = 4;
    static Vec3 portalAt(int n) { return {10.0f * static_cast<float>(n), 1.0f, 0.0f}; }

    // The scene builders run again on each load, so `holder` and `start` refer to the hub loaded
    // last. `starOffer` is set once, because its panel outlives the scenes.
    void SetUp() override {
        HubFixture::SetUp();
        engine.scenes().addBuiltScene("mission 3", [this] {
            object("Tracker").addComponent<LevelsTracker>();
            GameObject& adsObject = object("Ads");
            GameObject& panel = child(adsObject, "GetStarMenu", false);
            adsObject.addComponent<AdsManager>().GetStarMenu = panel;
            // The first manager stays for the whole run with its panel; later copies switch off and go.
            if (!starOffer) starOffer = panel;
        });
        engine.scenes().addBuiltScene("map", [this] {
            object("Tracker").addComponent<LevelsTracker>();
            sounds();
            GameObject& promptObject = object("Rating");
            holder = child(promptObject, "RattingHolder");
            auto& prompt = promptObject.addComponent<RattingScript>();
            prompt.RattingHolder = holder;
            prompt.SubmitButton = child(*holder, "Submit");
            for (int i = 0; i < 5; ++i) prompt.Stars.emplace_back(child(*holder, "Star"));
            std::vector<Ref<Transform>> acts;
            for (int n = 0; n < kPortals; ++n) {
                GameObject& p = object("Portal");
                // The start point needs the portals' positions alone, so these are bare objects
                // without an ActScript.
                p.transform().setPosition(portalAt(n));
                acts.emplace_back(p.transform());
            }
            GameObject& startObject = object("Start");
            // Far away from the portals, so that a start point that was never moved cannot be
            // mistaken for a placed one.
            startObject.transform().setPosition({-50.0f, -50.0f, 0.0f});
            start = startObject.addComponent<DynamicStartPosition>();
            // Has to be set while the scene is being built: the tests check the position right
            // after loadNow, with no frame between.
            start->Acts = acts;
        });
    }
    /// Plays level 3 (its star object reports the level) and comes back to the hub.
    void backFromLevel3() {
        store().setInt("storedLevel", 3);
        store().setInt("LastPlayerLevel", 3);
        engine.scenes().loadNow("mission 3");
        // One frame lets the level's tracker and advertising manager start before the hub replaces
        // the scene.
        frames(1);
        engine.scenes().loadNow("map");
    }

    Ref<GameObject> starOffer;
    Ref<GameObject> holder;
    Ref<DynamicStartPosition> start;
};

// Entry 0 is the fallback when no level was ever stored. The start lies 3.5 above that portal, at
// (0, 4.5, 0). Waiting 4 s goes past the 3 s at which the prompt would have opened.
TEST_F(DynamicStartPositionHub, OnAFreshStoreStartsAtEntryZeroWithNoRatingPrompt) {
    engine.scenes().loadNow("map");
    EXPECT_EQ(start->transform().position(), portalAt(0) + Vec3(0.0f, 3.5f, 0.0f));
    seconds(4.0);
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_EQ(store().getInt("ShawRatting"), 0);
    EXPECT_EQ(playedCount("Click"), 0);
}

// The start point lands at (30, 4.5, 0), above the entry for level 3. The prompt is still closed
// at 2.9 s and open at 3.1 s, and its opening plays one click.
TEST_F(DynamicStartPositionHub, BackFromLevel3StartsAbovePortal3AndOpensTheRatingPromptOnce3SecondsLater) {
    backFromLevel3();
    EXPECT_EQ(start->LastActNum, 3);
    EXPECT_EQ(start->transform().position(), portalAt(3) + Vec3(0.0f, 3.5f, 0.0f));
    EXPECT_EQ(store().getInt("ShawRatting"), 1);  // at once, not when the prompt opens
    seconds(2.9);
    EXPECT_FALSE(holder->activeSelf());
    seconds(0.2);
    EXPECT_TRUE(holder->activeSelf());
    EXPECT_EQ(playedCount("Click"), 1);

    // The stored flag, and not the prompt's own state, has to stop a second showing, because this
    // return builds a new prompt that knows nothing of the first.
    backFromLevel3();
    seconds(4.0);
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_EQ(playedCount("Click"), 1);
}

TEST_F(DynamicStartPositionHub, OffersTheStarOfTheLevelCameFromOnlyWhileItIsMissing) {
    for (const bool owned : {false, true}) {
        SCOPED_TRACE(owned ? "star owned" : "star missing");
        store().setInt("Star3", owned ? 1 : 0);
        backFromLevel3();
        seconds(2.5);
        EXPECT_EQ(starOffer->activeSelf(), !owned);
        // The panel is the same object in both passes. Hiding it here keeps the offer from the
        // first pass from being read as one made in the second, where the star is owned.
        starOffer->setActive(false);
    }
}

// Level 7 lies past the four entries, so the start point must leave its position alone and not
// index beyond the list. The rating prompt does not depend on a portal being found and still opens
// after 3 s.
TEST_F(DynamicStartPositionHub, StaysWhereAuthoredWhenTheLastLevelHasNoPortalEntry) {
    store().setInt("LastPlayerLevel", 7);
    engine.scenes().loadNow("map");
    EXPECT_EQ(start->transform().position(), Vec3(-50.0f, -50.0f, 0.0f));
    seconds(3.5);
    EXPECT_TRUE(holder->activeSelf());
}

}  // namespace
}  // namespace tenacts::testing
