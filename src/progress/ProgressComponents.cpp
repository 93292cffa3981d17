// SPDX-License-Identifier: MIT
#include "progress/ProgressComponents.h"

#include "platform/scenes/ComponentRegistry.h"
#include "platform/ui/TextLabel.h"
#include "progress/ChallangeScript.h"
#include "progress/GamePlayUI.h"
#include "progress/LevelValues.h"
#include "progress/LevelsTracker.h"
#include "progress/SaveLastAct.h"
#include "progress/SaveManager.h"
#include "progress/StarScript.h"

namespace tenacts {

namespace {

// Rank thresholds are seconds of a level's clock: a day is far beyond any level, and a scaled threshold
// then always fits an int.
constexpr int kLongestThreshold = 86400;
// The largest authored product is 86400 × 100 = 8,640,000, far below the int limit of
// 2,147,483,647, so the clamping in LevelValues never acts on values inside these ranges. Raising
// either constant means checking that product again.
constexpr float kLargestMultiplier = 100.0f;

}  // namespace

void registerProgressComponents(ComponentRegistry& registry) {
    // GameTimer, Rankname and ThisLevelBestTime are public but not registered, as they are
    // run-time values: SaveLastAct fills the recorded time from the preferences when it starts.
    registry.add<GamePlayUI>("GamePlayUI")
        .field("TimerUI", &GamePlayUI::TimerUI)
        .field("RankName", &GamePlayUI::RankName)
        .field("ActName", &GamePlayUI::ActName)
        .field("Values", &GamePlayUI::Values)
        .field("deathsCount", &GamePlayUI::deathsCount)
        .field("LevelsProgress", &GamePlayUI::LevelsProgress)
        .field("ProgressHolder", &GamePlayUI::ProgressHolder)
        .field("SaveHashkey", &GamePlayUI::SaveHashkey)
        .operation("Restart", &GamePlayUI::Restart)
        .operation("NewChallange", &GamePlayUI::NewChallange)
        .operation("ShowInterstitial", &GamePlayUI::ShowInterstitial)
        .operation("showInterstitialAfterReload", &GamePlayUI::showInterstitialAfterReload);

    // Thresholds are authored unscaled. LevelValues::onCreate multiplies them once by
    // TimeMultiplayer, so 20 with a factor of 1.5 becomes 30; a threshold written after that stays
    // as given. The two extra arguments are the lowest and highest values of the field.
    registry.add<LevelValues>("LevelValues")
        .field("LevelMusic", &LevelValues::LevelMusic)
        .field("Music", &LevelValues::Music)
        .field("PerfectTimer", &LevelValues::PerfectTimer, 0, kLongestThreshold)
        .field("GoldTime", &LevelValues::GoldTime, 0, kLongestThreshold)
        .field("SilverTimer", &LevelValues::SilverTimer, 0, kLongestThreshold)
        .field("BronzeTime", &LevelValues::BronzeTime, 0, kLongestThreshold)
        .field("PerfectTimer_Color", &LevelValues::PerfectTimer_Color)
        .field("GoldTime_Color", &LevelValues::GoldTime_Color)
        .field("SilverTimer_Color", &LevelValues::SilverTimer_Color)
        .field("BronzeTime_Color", &LevelValues::BronzeTime_Color)
        .field("MuteImage", &LevelValues::MuteImage)
        .field("SoundImage", &LevelValues::SoundImage)
        .field("StartMuted", &LevelValues::StartMuted)
        .field("ActiveMusic", &LevelValues::ActiveMusic)
        .field("SaveHashkey", &LevelValues::SaveHashkey)
        .field("TimeMultiplayer", &LevelValues::TimeMultiplayer, 0.0f, kLargestMultiplier)
        .operation("Mute", &LevelValues::Mute)
        .operation("GoMainMenu", &LevelValues::GoMainMenu)
        .operation("GoMap", &LevelValues::GoMap)
        .operation("ActiveSound", &LevelValues::ActiveSound);

    // LevelNum becomes part of the stored keys, so two scenes with the same number would share
    // their records. With 7, SetLastAct writes "LevelRank7" and "LevelBestTime7" and raises
    // "LevelNum" to at least 8.
    registry.add<SaveLastAct>("SaveLastAct")
        .field("LevelNum", &SaveLastAct::LevelNum)
        .operation("SetLastAct", &SaveLastAct::SetLastAct)
        .operation("PassChallange", &SaveLastAct::PassChallange);
    registry.add<SaveManager>("SaveManager")
        .operation("UnlockLevel", &SaveManager::UnlockLevel)
        .operation("ChallangeDone", &SaveManager::ChallangeDone);
    // Needs no fields, as it reads the scene name at run time. A later copy destroys its whole
    // game object, along with anything else authored on it.
    registry.add<LevelsTracker>("LevelsTracker");

    // The field is LevelNumber here but LevelNum in SaveLastAct; the two names are not
    // interchangeable.
    registry.add<StarScript>("StarScript")
        .field("LevelNumber", &StarScript::LevelNumber)
        .field("starsExplotion", &StarScript::starsExplotion);
    registry.add<ChallangeScript>("ChallangeScript");
}

}  // namespace tenacts
