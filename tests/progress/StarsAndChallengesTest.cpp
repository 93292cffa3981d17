// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feedback/NotificationScript.h"
#include "platform/physics/BoxCollider2D.h"
#include "progress/ChallangeScript.h"
#include "progress/StarScript.h"
#include "support/LevelplayFixture.h"

namespace tenacts::testing {
namespace {

/// Notes the stored star of level 3 when the banner shows, to tell the order of save and feedback.
class StoreAtShow : public Component {
public:
    // Starts at -1, a value none of these tests store, so a spy that was never enabled cannot pass
    // for one that read 0 or 1.
    int seen = -1;
    void onEnable() override { seen = PreferencesStore::shared().getInt("Star3"); }
};

/// A level 3 with a star, a challenge, a burst template and two colliders to touch them with.
class StarsAndChallengesTest : public LevelplayFixture {
protected:
    // Loads the level at once but steps no frame, so a test can check the objects before their
    // first frame. Whatever the store should hold for that load must be written before this call.
    PlayScene& level3() {
        PlaySetup setup;
        setup.levelNum = 3;
        // The scene keeps this callback and runs it on each build, so after a reload star,
        // challenge, the colliders and the spy refer to the new objects, not the old ones.
        setup.extra = [this](PlayScene& s) {
            GameObject& burst = GameObject::create("Burst");
            // The copies are counted by this same name, so the template must stay inactive or
            // burstCopies would count it too.
            burst.setActive(false);
            GameObject& starObject = GameObject::create("Star");
            starObject.transform().setPosition({4.0f, 2.0f, 0.0f});
            auto& starScript = starObject.addComponent<StarScript>();
            starScript.LevelNumber = 3;
            starScript.starsExplotion = TemplateRef{"Burst", burst};
            star = starScript;
            challenge = GameObject::create("Challenge").addComponent<ChallangeScript>();
            GameObject& player = GameObject::create("Player");
            player.setTag("Player");
            playerCollider = player.addComponent<BoxCollider2D>();
            otherCollider = GameObject::create("Box").addComponent<BoxCollider2D>();
            // Works because the fixture's build has already set bannerHolder when it calls extra.
            spy = s.bannerHolder->addComponent<StoreAtShow>();
        };
        return play("mission 3", setup);
    }
    int burstCopies() const {
        int n = 0;
        for (const auto& o : engine.objects()) n += (o && o->name() == "Burst" && o->activeSelf()) ? 1 : 0;
        return n;
    }

    Ref<StarScript> star;
    Ref<ChallangeScript> challenge;
    Ref<BoxCollider2D> playerCollider;
    Ref<BoxCollider2D> otherCollider;
    Ref<StoreAtShow> spy;
};

using StarScriptPickUp = StarsAndChallengesTest;
using ChallangeScriptPass = StarsAndChallengesTest;

TEST_F(StarScriptPickUp, OwnsTheStarThenPlaysTheSoundShowsTheBannerAndHides) {
    store().setFloat("EffectVolumA", 1.0f);
    level3();
    frames(1);
    ASSERT_TRUE(star->gameObject().activeSelf());
    // The contact is handed over directly, so the colliders need not overlap and only their
    // owner's tag matters.
    star->onTriggerEnter(*playerCollider);
    EXPECT_EQ(store().getInt("Star3"), 1);
    EXPECT_EQ(spy->seen, 1);  // saved before the banner showed
    EXPECT_EQ(played(), std::vector<std::string>{"star"});
    EXPECT_EQ(NotificationScript::shownTexts(), std::vector<std::string>{"Star3"});
    EXPECT_FALSE(star->gameObject().activeSelf());
    // Stops the test when there is no copy; the loop below would then check nothing and still
    // pass.
    ASSERT_EQ(burstCopies(), 1);
    for (const auto& o : engine.objects()) {
        if (o && o->name() == "Burst" && o->activeSelf()) {
            EXPECT_EQ(o->transform().position(), (Vec3{4.0f, 2.0f, 0.0f}));
        }
    }
}

TEST_F(StarScriptPickUp, IgnoresCollidersThatAreNotThePlayer) {
    level3();
    frames(1);
    star->onTriggerEnter(*otherCollider);
    challenge->onTriggerEnter(*otherCollider);
    EXPECT_EQ(store().getInt("Star3"), 0);
    EXPECT_EQ(store().getInt("challange3"), 0);
    EXPECT_TRUE(star->gameObject().activeSelf());
    EXPECT_TRUE(challenge->gameObject().activeSelf());
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(burstCopies(), 0);
}

TEST_F(StarScriptPickUp, AnOwnedStarIsHiddenFromTheFirstFrameAndStillNamesTheLevel) {
    store().setInt("Star3", 1);
    // A level other than 3, so that reading 3 afterwards proves the scene wrote it even though its
    // star was already owned.
    store().setInt("storedLevel", 9);
    level3();
    frames(1);
    EXPECT_FALSE(star->gameObject().activeSelf());
    EXPECT_EQ(store().getInt("storedLevel"), 3);
}

TEST_F(StarScriptPickUp, AStarTakenStaysOwnedThroughADeathAndARestart) {
    PlayScene& s = level3();
    frames(1);
    star->onTriggerEnter(*playerCollider);
    die();
    s.ui->Restart();
    // Two frames leave room for the reload that Restart asks for and for the first frame of the
    // rebuilt star, which is when an owned star hides.
    frames(2);
    ASSERT_TRUE(star);  // the reloaded level's star, hidden because the pick-up was saved at once
    EXPECT_FALSE(star->gameObject().activeSelf());
}

TEST_F(ChallangeScriptPass, PassesForThisLevelAndHidesOnEveryLaterRun) {
    level3();
    frames(1);
    challenge->onTriggerEnter(*playerCollider);
    EXPECT_EQ(store().getInt("challange3"), 1);
    EXPECT_FALSE(challenge->gameObject().activeSelf());
    EXPECT_TRUE(played().empty());  // no sound or banner of its own
    EXPECT_TRUE(NotificationScript::shownTexts().empty());

    // The player quits to the map mid-level and comes back.
    play("map");
    frames(1);
    level3();
    // Still visible right after the load: the stored pass is acted on in the first frame, not
    // while the scene is built. The star below stays, as its own key was never written.
    EXPECT_TRUE(challenge->gameObject().activeSelf());
    frames(1);
    EXPECT_FALSE(challenge->gameObject().activeSelf());
    EXPECT_TRUE(star->gameObject().activeSelf());
}

}  // namespace
}  // namespace tenacts::testing
