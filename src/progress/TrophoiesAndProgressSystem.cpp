// SPDX-License-Identifier: MIT
#include "progress/TrophoiesAndProgressSystem.h"

#include <fmt/format.h>

#include <string>

#include "platform/services/PreferencesStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace tenacts {

namespace {

constexpr int kLevels = 10;
/// Each completed level is worth this much, the same percentage the hub map shows.
constexpr int kPercentPerLevel = 8;
/// The label of a full bar reads 80 %, not 100 %, on every bar but the levels' one.
constexpr int kFullBarPercent = 80;
constexpr int kFeats = 6;
constexpr int kLevelTrophies = 4;
constexpr int kDeathTrophyAbove = 99;

void setLabel(const Ref<TextLabel>& label, int percent) {
    if (TextLabel* l = label.get()) l->setText(fmt::format("{} %", percent));
}

void setFill(const Ref<Image>& bar, float fraction) {
    if (Image* b = bar.get()) b->setFillAmount(fraction);
}

/// `count` of `total` as a share of a full bar, truncated. Whole-number arithmetic on the counts, so a
/// share such as 9/20 cannot land a hair under 36 the way 0.45f × 80 might.
int barPercent(int count, int total) {
    return count * kFullBarPercent / total;
}

/// Every level's stored rank is accepted by `accepts`; stops at the first level that fails.
template <class Accepts>
bool everyLevelRanked(const PreferencesStore& store, Accepts accepts) {
    for (int n = 1; n <= kLevels; ++n) {
        if (!accepts(store.getString("LevelRank" + std::to_string(n)))) return false;
    }
    return true;
}

int levelsWithFlag(const PreferencesStore& store, const std::string& literal) {
    int count = 0;
    for (int n = 1; n <= kLevels; ++n) count += store.getInt(literal + std::to_string(n)) > 0 ? 1 : 0;
    return count;
}

}  // namespace

void TrophoiesAndProgressSystem::onCreate() {
    init = this;
}

void TrophoiesAndProgressSystem::onEnable() {
    Load();
}

void TrophoiesAndProgressSystem::Load() {
    const PreferencesStore& store = PreferencesStore::shared();

    const int unlocked = store.getInt("LevelNum");
    setLabel(StandardAct, unlocked * kPercentPerLevel);
    // All ten levels make the mark 11: the bar holds 1.1 and is drawn full.
    setFill(StandardAct_image, static_cast<float>(unlocked) * 0.1f);

    const bool allGold =
        everyLevelRanked(store, [](const std::string& r) { return r == "GOLD" || r == "PERFECT"; });
    setActiveIfLinked(AchieveAllGOLD, allGold);
    const bool allPerfect = everyLevelRanked(store, [](const std::string& r) { return r == "PERFECT"; });
    setActiveIfLinked(AchieveAllPerfect, allPerfect);

    const int stars = levelsWithFlag(store, "Star");
    const bool allStars = stars == kLevels;
    setActiveIfLinked(AchieveAllStars, allStars);
    const int challenges = levelsWithFlag(store, "challange");
    const bool allChallenges = challenges == kLevels;
    setActiveIfLinked(AchieveAllChallanges, allChallenges);

    const int owned = stars + challenges;
    setFill(Hardcor_image, static_cast<float>(owned) / static_cast<float>(2 * kLevels));
    setLabel(Hardcor, barPercent(owned, 2 * kLevels));

    const bool killed = store.getInt("Killes") > kDeathTrophyAbove;
    const bool pressed = store.getInt("Pressed") > 0;
    setActiveIfLinked(Killed100Times, killed);
    setActiveIfLinked(Pressed, pressed);

    const int feats = (pressed ? 1 : 0) + (killed ? 1 : 0);
    setFill(AwseomeStuff_image, static_cast<float>(feats) / static_cast<float>(kFeats));
    setLabel(AwseomeStuff, barPercent(feats, kFeats));

    const int trophies =
        (allGold ? 1 : 0) + (allPerfect ? 1 : 0) + (allStars ? 1 : 0) + (allChallenges ? 1 : 0);
    setLabel(Compeletion, barPercent(trophies, kLevelTrophies));
    setFill(Compeletion_image, static_cast<float>(trophies) * 0.25f);
}

void TrophoiesAndProgressSystem::OpenActs() {
    setActiveIfLinked(ActsHolder, true);
}

}  // namespace tenacts
