// SPDX-License-Identifier: MIT
#include "progress/HubComponents.h"

#include "platform/audio/AudioSource.h"
#include "platform/kit/LevelExit.h"
#include "platform/scenes/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "progress/AccessLevels.h"
#include "progress/ActScript.h"
#include "progress/ActsUIAchievements.h"
#include "progress/AwesomeStuff.h"
#include "progress/DynamicStartPosition.h"
#include "progress/GameUI.h"
#include "progress/MainMenuScript.h"
#include "progress/RattingScript.h"
#include "progress/StarsAndChallangesAchievements.h"
#include "progress/TrophoiesAndProgressSystem.h"

namespace tenacts {

// Builds one table entry per component type by chaining: add names the type, and the field and
// operation calls that follow attach a string to a pointer to one of its members. The function
// keeps nothing itself; everything goes into the registry passed in. The string is the name that
// authored data uses, and the pointer is what the compiler checks. Renaming a member therefore
// forces an edit to the pointer but not to the string, which has to keep its spelling, odd or not,
// for existing scenes to match.
void registerHubComponents(ComponentRegistry& registry) {
    registry.add<ActScript>("ActScript")
        .field("LevelNumber", &ActScript::LevelNumber)
        .field("HoverUI", &ActScript::HoverUI)
        .field("NotHoverUI", &ActScript::NotHoverUI)
        .field("LevelDone", &ActScript::LevelDone)
        .field("LevelNameText", &ActScript::LevelNameText)
        .field("LevelTime_Text", &ActScript::LevelTime_Text)
        .field("RankName_Text", &ActScript::RankName_Text)
        .field("flvl", &ActScript::flvl)
        .field("LevelBlocker", &ActScript::LevelBlocker)
        .field("Star", &ActScript::Star)
        .field("Challlange", &ActScript::Challlange)
        .field("RankImage", &ActScript::RankImage)
        .field("_colors", &ActScript::_colors)
        .field("UI", &ActScript::UI)
        .operation("OpenLevel", &ActScript::OpenLevel)
        .operation("ShowElements", &ActScript::ShowElements);
    // A component with a single field still needs its entry, since the type name is registered
    // here along with the member.
    registry.add<AccessLevels>("AccessLevels").field("EnterText", &AccessLevels::EnterText);
    registry.add<DynamicStartPosition>("DynamicStartPosition").field("Acts", &DynamicStartPosition::Acts);

    // Four members come in pairs, a name and the same name with _image: StandardAct, Hardcor,
    // AwseomeStuff and Compeletion. The field AwseomeStuff is spelled differently from the
    // component AwesomeStuff registered below, so a search for one misses the other.
    registry.add<TrophoiesAndProgressSystem>("TrophoiesAndProgressSystem")
        .field("TotalCompletion", &TrophoiesAndProgressSystem::TotalCompletion)
        .field("StandardAct", &TrophoiesAndProgressSystem::StandardAct)
        .field("StandardAct_image", &TrophoiesAndProgressSystem::StandardAct_image)
        .field("Hardcor", &TrophoiesAndProgressSystem::Hardcor)
        .field("Hardcor_image", &TrophoiesAndProgressSystem::Hardcor_image)
        .field("AwseomeStuff", &TrophoiesAndProgressSystem::AwseomeStuff)
        .field("AwseomeStuff_image", &TrophoiesAndProgressSystem::AwseomeStuff_image)
        .field("Compeletion", &TrophoiesAndProgressSystem::Compeletion)
        .field("Compeletion_image", &TrophoiesAndProgressSystem::Compeletion_image)
        .field("AchieveAllGOLD", &TrophoiesAndProgressSystem::AchieveAllGOLD)
        .field("AchieveAllPerfect", &TrophoiesAndProgressSystem::AchieveAllPerfect)
        .field("AchieveAllStars", &TrophoiesAndProgressSystem::AchieveAllStars)
        .field("AchieveAllChallanges", &TrophoiesAndProgressSystem::AchieveAllChallanges)
        .field("Killed100Times", &TrophoiesAndProgressSystem::Killed100Times)
        .field("Pressed", &TrophoiesAndProgressSystem::Pressed)
        .field("ActsHolder", &TrophoiesAndProgressSystem::ActsHolder)
        .operation("Load", &TrophoiesAndProgressSystem::Load)
        .operation("OpenActs", &TrophoiesAndProgressSystem::OpenActs);
    registry.add<StarsAndChallangesAchievements>("StarsAndChallangesAchievements")
        .field("stars", &StarsAndChallangesAchievements::stars)
        .field("Challanges", &StarsAndChallangesAchievements::Challanges);
    // OpenLevel is also registered for ActScript. The member pointer decides whose method runs, so
    // the shared name is no conflict between the two types.
    registry.add<ActsUIAchievements>("ActsUIAchievements")
        .field("Acts", &ActsUIAchievements::Acts)
        .field("fl", &ActsUIAchievements::fl)
        .operation("OpenLevel", &ActsUIAchievements::OpenLevel);
    // Has no authored members; the entry only makes the type known by name.
    registry.add<AwesomeStuff>("AwesomeStuff");

    // MuteSound and StartTheGame have empty bodies but stay registered, because authored controls
    // may name them. The reveal delay is a compile-time constant and so is not a field.
    registry.add<MainMenuScript>("MainMenuScript")
        .field("MainMenu", &MainMenuScript::MainMenu)
        .field("_Audio", &MainMenuScript::_Audio)
        .operation("ShowOptions", &MainMenuScript::ShowOptions)
        .operation("ShowTrophies", &MainMenuScript::ShowTrophies)
        .operation("showAds", &MainMenuScript::showAds)
        .operation("testrewardads", &MainMenuScript::testrewardads)
        .operation("MuteSound", &MainMenuScript::MuteSound)
        .operation("StartTheGame", &MainMenuScript::StartTheGame)
        .operation("Quit", &MainMenuScript::Quit);
    // Both operations take a bool, so the bound control says whether to show or hide.
    // MainMenuScript has its own ShowTrophies without an argument, which calls this one with true
    // through GameUI::Init.
    registry.add<GameUI>("GameUI")
        .field("SettingUI", &GameUI::SettingUI)
        .field("TrophiesUI", &GameUI::TrophiesUI)
        .operation("ShowSettings", &GameUI::ShowSettings)
        .operation("ShowTrophies", &GameUI::ShowTrophies);
    // RateVal is left out because it is run-time state: it starts at 0 and changes only in Rate.
    // The order of Stars matters, since Rate picks the images by index.
    registry.add<RattingScript>("RattingScript")
        .field("Link", &RattingScript::Link)
        .field("Stars", &RattingScript::Stars)
        .field("SubmitButton", &RattingScript::SubmitButton)
        .field("RattingHolder", &RattingScript::RattingHolder)
        .operation("OpenRatting", &RattingScript::OpenRatting)
        .operation("Rate", &RattingScript::Rate)
        .operation("Submit", &RattingScript::Submit);
}

}  // namespace tenacts
