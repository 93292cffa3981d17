// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feedback/NotificationScript.h"
#include "support/LevelplayFixture.h"

namespace tenacts::testing {
namespace {

using NotificationScriptBanner = LevelplayFixture;

// Checks when the banner is visible and what it shows. A lookup by name goes through the
// Notifications rows and, for each match, shows the holder, sets text and picture, and adds the
// text to shownTexts; another form takes a finished text and picture and skips the lookup. Tests
// run one frame first, because the banner hides itself then.
TEST_F(NotificationScriptBanner, IsHiddenFromTheFirstFrame) {
    PlayScene& s = play("mission 1");
    EXPECT_EQ(NotificationScript::init.get(), s.banner.get());
    EXPECT_TRUE(s.bannerHolder->activeSelf());
    frames(1);
    EXPECT_FALSE(s.bannerHolder->activeSelf());
}

TEST_F(NotificationScriptBanner, ShowsTheNamePlusTheTextWithTheRowsPicture) {
    PlayScene& s = play("mission 1");
    frames(1);
    s.banner->ShowNotification("Star", "4");
    EXPECT_TRUE(s.bannerHolder->activeSelf());
    EXPECT_EQ(s.bannerText->text(), "Star4");
    // Row 0 is the "Star" row and row 2 the "Heads" row, so reordering the fixture's rows breaks
    // these checks.
    EXPECT_EQ(s.bannerImage->picture(), s.banner->Notifications[0].Image);
    s.banner->ShowNotification("Heads", "");
    EXPECT_EQ(s.bannerText->text(), "Heads");
    EXPECT_EQ(s.bannerImage->picture(), s.banner->Notifications[2].Image);
    EXPECT_EQ(NotificationScript::shownTexts(), (std::vector<std::string>{"Star4", "Heads"}));
}

TEST_F(NotificationScriptBanner, MatchesNamesExactlyAndIgnoresUnknownOnes) {
    PlayScene& s = play("mission 1");
    frames(1);
    // Drops lines logged while the scene started, so the check at the end covers only the two
    // calls below.
    log.clear();
    // Differs from the "Star" row only in case, which AudioSystem would accept but the banner does
    // not.
    s.banner->ShowNotification("star", "4");
    s.banner->ShowNotification("Trophy", "");
    EXPECT_FALSE(s.bannerHolder->activeSelf());
    EXPECT_TRUE(NotificationScript::shownTexts().empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(NotificationScriptBanner, ShowsEveryRowOfTheName) {
    const Ref<Picture> second = picture("second star");
    // Adds a second "Star" row while the scene is being built.
    PlayScene& s = play("mission 1", {.extra = [second](PlayScene& scene) {
                            scene.banner->Notifications.push_back(Notifs{"Star", second});
                        }});
    frames(1);
    s.banner->ShowNotification("Star", "2");
    // Each matching row is shown in turn: the text is recorded twice, and the last row's picture
    // is the one that stays.
    EXPECT_EQ(NotificationScript::shownTexts(), (std::vector<std::string>{"Star2", "Star2"}));
    EXPECT_EQ(s.bannerImage->picture(), second);
}

TEST_F(NotificationScriptBanner, ShowsAGivenTextAndPictureUnchanged) {
    PlayScene& s = play("mission 1");
    frames(1);
    const Ref<Picture> medal = picture("medal");
    // A string with a picture selects the form without lookup, so the text needs no matching row.
    s.banner->ShowNotification(std::string("All stars!"), medal);
    EXPECT_EQ(s.bannerText->text(), "All stars!");
    EXPECT_EQ(s.bannerImage->picture(), medal);
    EXPECT_TRUE(s.bannerHolder->activeSelf());
}

}  // namespace
}  // namespace tenacts::testing
