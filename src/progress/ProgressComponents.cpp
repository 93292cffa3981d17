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

void registerProgressComponents(ComponentRegistry& registry) {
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

    registry.add<LevelValues>("LevelValues")
        .field("LevelMusic", &LevelValues::LevelMusic)
        .field("Music", &LevelValues::Music)
        .field("PerfectTimer", &LevelValues::PerfectTimer)
        .field("GoldTime", &LevelValues::GoldTime)
        .field("SilverTimer", &LevelValues::SilverTimer)
        .field("BronzeTime", &LevelValues::BronzeTime)
        .field("PerfectTimer_Color", &LevelValues::PerfectTimer_Color)
        .field("GoldTime_Color", &LevelValues::GoldTime_Color)
        .field("SilverTimer_Color", &LevelValues::SilverTimer_Color)
        .field("BronzeTime_Color", &LevelValues::BronzeTime_Color)
        .field("MuteImage", &LevelValues::MuteImage)
        .field("SoundImage", &LevelValues::SoundImage)
        .field("StartMuted", &LevelValues::StartMuted)
        .field("ActiveMusic", &LevelValues::ActiveMusic)
        .field("SaveHashkey", &LevelValues::SaveHashkey)
        .field("TimeMultiplayer", &LevelValues::TimeMultiplayer)
        .operation("Mute", &LevelValues::Mute)
        .operation("GoMainMenu", &LevelValues::GoMainMenu)
        .operation("GoMap", &LevelValues::GoMap)
        .operation("ActiveSound", &LevelValues::ActiveSound);

    registry.add<SaveLastAct>("SaveLastAct")
        .field("LevelNum", &SaveLastAct::LevelNum)
        .operation("SetLastAct", &SaveLastAct::SetLastAct)
        .operation("PassChallange", &SaveLastAct::PassChallange);
    registry.add<SaveManager>("SaveManager")
        .operation("UnlockLevel", &SaveManager::UnlockLevel)
        .operation("ChallangeDone", &SaveManager::ChallangeDone);
    registry.add<LevelsTracker>("LevelsTracker");

    registry.add<StarScript>("StarScript")
        .field("LevelNumber", &StarScript::LevelNumber)
        .field("starsExplotion", &StarScript::starsExplotion);
    registry.add<ChallangeScript>("ChallangeScript");
}

}  // namespace tenacts
