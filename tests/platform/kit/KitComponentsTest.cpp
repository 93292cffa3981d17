// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/kit/CharacterMotor.h"
#include "platform/kit/GameFlowManager.h"
#include "platform/kit/JumpAbility.h"
#include "platform/kit/KitComponents.h"
#include "platform/kit/LevelExit.h"
#include "platform/kit/MovingPlatform.h"
#include "platform/kit/PlatformerCharacter.h"
#include "platform/kit/WallClingAbility.h"
#include "platform/physics/Layers.h"
#include "support/SceneFilesFixture.h"

namespace tenacts::testing {
namespace {

// The kit's component types have to be registered before a load, because scene files refer to them
// by type name.
class KitSceneFiles : public SceneFilesFixture {
protected:
    void SetUp() override {
        SceneFilesFixture::SetUp();
        registerKitComponents(registry);
    }
};

TEST_F(KitSceneFiles, AnAuthoredCharacterAndLevelPiecesLoadWithTheirFieldsAndBindings) {
    // Both scenes are listed because an exit whose target does not exist makes the load fail, as
    // the next test shows.
    write("scenes/scenes.json", R"({"scenes": ["level", "map"]})");
    scene("map", R"({"objects": []})");
    // References between objects go by id: characterModel names the child "model", and the exit's
    // bound call names "flow". Objects without a name, such as "lift", are looked up below by
    // their id.
    scene("level", R"({"objects": [
        {"id": "player", "name": "Player", "tag": "Player", "layer": "Player",
         "children": [{"id": "model", "name": "Model"}],
         "components": [
            {"type": "PlayerInput"},
            {"type": "CharacterMotor", "platformMask": ["Ground", "MovingPlatform"],
             "defaultParameters": {"gravity": -30, "fallMultiplier": 2, "ascentMultiplier": 1,
                                   "maxVelocity": [15, 20]}},
            {"type": "PlatformerCharacter", "characterModel": "model", "initialFacing": "Left"},
            {"type": "JumpAbility", "numberOfJumps": 1, "abilityPermitted": false},
            {"type": "WallClingAbility", "slowFactor": 0.3}
         ]},
        {"id": "lift", "components": [
            {"type": "MovingPlatform", "wayPoints": [[0, 0], [0, 3]], "cycle": "Loop"}]},
        {"id": "flow", "components": [{"type": "GameFlowManager"}]},
        {"id": "exit", "components": [{"type": "LevelExit", "targetScene": "map", "activateOnTouch": false,
            "onExit": [{"target": "flow", "operation": "togglePause"}]}]}
    ]})");
    // Stops here on a failed load, since the lookups below need the loaded objects. The log lines
    // tell which part was refused.
    ASSERT_TRUE(load("level")) << ::testing::PrintToString(log.lines());

    const auto& motor = on<CharacterMotor>("Player");
    EXPECT_EQ(motor.defaultParameters.gravity, -30.0f);
    EXPECT_EQ(motor.defaultParameters.fallMultiplier, 2.0f);
    EXPECT_EQ(motor.defaultParameters.maxVelocity, Vec2(15.0f, 20.0f));
    // The authored list is the whole mask: a layer named in it is contained, and one left out is
    // not.
    EXPECT_TRUE(motor.platformMask.contains(Layers::nameToLayer("MovingPlatform")));
    EXPECT_FALSE(motor.platformMask.contains(Layers::nameToLayer("OneWayPlatform")));
    const auto& character = on<PlatformerCharacter>("Player");
    // The id in the file has been resolved to the child object itself.
    EXPECT_EQ(character.characterModel.get(), any("Model"));
    EXPECT_FALSE(character.isFacingRight());
    EXPECT_EQ(on<JumpAbility>("Player").numberOfJumps, 1);
    EXPECT_FALSE(on<JumpAbility>("Player").abilityPermitted);
    EXPECT_EQ(on<WallClingAbility>("Player").slowFactor, 0.3f);
    EXPECT_EQ(on<MovingPlatform>("lift").cycle, PathCycle::Loop);
    EXPECT_EQ(on<MovingPlatform>("lift").wayPoints.size(), 2u);

    auto& exit = on<LevelExit>("exit");
    EXPECT_EQ(exit.targetScene, "map");
    exit.goToTargetScene();  // the bound call toggles the pause, then the exit restores the time scale
    // The exit restores the time scale but leaves the manager's own flag as the bound call set it,
    // so the two disagree until the scene is replaced.
    EXPECT_TRUE(on<GameFlowManager>("flow").isPaused());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // The level has no LevelLoader, so there is no fade to wait for and the requested load is done
    // within one frame.
    frames(1);
    EXPECT_EQ(SceneManager::activeScene().name, "map");
}

TEST_F(KitSceneFiles, AnExitToASceneThatDoesNotExistIsALoadError) {
    write("scenes/scenes.json", R"({"scenes": ["level"]})");
    const auto problems = problemsOf(R"({"objects": [
        {"id": "exit", "components": [{"type": "LevelExit", "targetScene": "nowhere"}]}]})");
    // front() below is undefined on an empty list, so this has to stop the test.
    ASSERT_FALSE(problems.empty());
    // The message must name the missing scene, so that an author can find the wrong reference.
    EXPECT_NE(problems.front().find("nowhere"), std::string::npos) << problems.front();
}

}  // namespace
}  // namespace tenacts::testing
