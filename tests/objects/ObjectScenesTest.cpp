// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdsComponents.h"
#include "ads/AdsManager.h"
#include "feedback/FeedbackComponents.h"
#include "objects/CharacterKeys_DoorsSystem.h"
#include "objects/DestroyOnCollision.h"
#include "objects/GlassScript.h"
#include "objects/IceScript.h"
#include "objects/ObjectComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/kit/KitComponents.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderComponents.h"
#include "platform/scenes/ComponentRegistry.h"
#include "platform/scenes/SceneLibrary.h"
#include "platform/tween/TweenComponents.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiComponents.h"
#include "progress/ProgressComponents.h"
#include "support/ObjectsFixture.h"

namespace tenacts::testing {
namespace {

/// Every level object and the advertising manager, authored with their field and operation names.
constexpr const char* kScene = R"({
  "objects": [
    {"id": "services", "name": "Services", "components": [
      {"type": "GameFlowManager"}, {"type": "LevelLoader"}
    ]},
    {"id": "level", "name": "Level", "components": [{"type": "LevelValues"}]},
    {"id": "ads", "name": "Ads", "components": [
      {"type": "AdsManager", "Txt": "debug", "GetStarMenu": "offer"}
    ], "children": [
      {"id": "debug", "name": "Debug", "components": [{"type": "TextLabel", "text": "stale"}]},
      {"id": "offer", "name": "Offer", "active": false, "components": [
        {"type": "Button", "onClick": [
          {"target": "ads", "operation": "ShowRewardedVideo", "argument": "rewardedVideo"}
        ]}
      ]}
    ]},
    {"id": "glass", "name": "Glass", "tag": "Glass", "components": [
      {"type": "MeshRenderer"},
      {"type": "GlassScript", "Render": "glass", "Particles": "shards", "CantRevive": true}
    ], "children": [{"id": "shards", "name": "Shards", "active": false}]},
    {"id": "ice", "name": "Ice", "components": [
      {"type": "IceScript", "_MeltingSpeed": 0.5, "Render": "iceBody", "ScalePivote": "icePivot"}
    ], "children": [
      {"id": "icePivot", "name": "Pivot", "transform": {"scale": [1, 2, 1]}, "children": [
        {"id": "iceBody", "name": "IceBody", "components": [{"type": "MeshRenderer"}]}
      ]}
    ]},
    {"id": "p0", "name": "P0", "transform": {"position": [0, 0]}},
    {"id": "p1", "name": "P1", "transform": {"position": [1, 0]}},
    {"id": "spark", "name": "Spark"},
    {"id": "boom", "name": "Boom"},
    {"id": "tnt", "name": "TNT", "components": [
      {"type": "LineRenderer"},
      {"type": "TntScript", "WayPoints": ["p0", "p1"], "Sparkle": "spark", "Speed": 10, "LR": "tnt",
       "ExplosionEvent": [{"target": "ads", "operation": "ShowBanner"}], "ls": "level",
       "ExplosionEffect": "boom"}
    ]},
    {"id": "puff", "name": "Puff", "active": false},
    {"id": "arrow", "name": "Arrow", "components": [
      {"type": "DestroyOnCollision", "Type": "trigger", "DestructionEffect": "puff",
       "Triggers": ["Player", "Box"]}
    ]},
    {"id": "player", "name": "Player", "tag": "Player", "components": [
      {"type": "CharacterKeys_DoorsSystem", "KeyVisual": "carried", "RedKeyTime": 7.5, "YellowKey": "yellow",
       "RedKey": "red"}
    ], "children": [
      {"id": "carried", "name": "Carried", "children": [
        {"id": "yellow", "name": "Yellow"}, {"id": "red", "name": "Red"}
      ]}
    ]},
    {"id": "key", "name": "Key", "tag": "Key", "components": [
      {"type": "KeyScript", "KeyVisual": "keyBody", "isRed": true}
    ],
     "children": [{"id": "keyBody", "name": "KeyBody"}]},
    {"id": "door", "name": "Door", "tag": "Door", "components": [
      {"type": "MapDoorScript", "Key": "key", "Hash": "North"}
    ]},
    {"id": "string", "name": "String", "components": [
      {"type": "LineRenderer"},
      {"type": "KeyLine", "Points": ["p0", "p1"], "LR": "string"}
    ]}
  ]
})";

// Fills one registry with the engine's and the game's component types, gives its copier to the
// engine and reads scenes through a library built on the same registry, so a test can author a
// scene as text and run it. The base SetUp comes first, because the steps after it use the engine.
class ObjectScenesTest : public ObjectsFixture {
protected:
    void SetUp() override {
        ObjectsFixture::SetUp();
        registerAudioComponents(registry);
        registerRenderComponents(registry);
        registerUiComponents(registry);
        registerTweenComponents(registry);
        registerKitComponents(registry);
        registerFeedbackComponents(registry);
        registerProgressComponents(registry);
        registerObjectComponents(registry);
        registerAdsComponents(registry);
        // The library is built once the registry holds its component types, so each type name in
        // the scene text can be looked up.
        library = std::make_shared<SceneLibrary>(TENACTS_TEST_DATA, registry);
        engine.setCopier(&registry.copier());
    }

    // Searches the engine's objects in order and returns the first exact match, so names in a test
    // scene should be unique. Inactive objects are found as well, which lets a test look at "Door"
    // or "Puff" while they are off. Empty slots and objects being destroyed are skipped.
    GameObject& named(const std::string& name) const {
        for (const auto& o : engine.objects()) {
            if (o && o->name() == name && !o->isDestroying()) return *o;
        }
        // Throwing lets callers use the result as a plain reference: a misspelt name ends the test
        // with a message, not with a null dereference.
        throw std::runtime_error("no object " + name);
    }

    // Declared before the library, so it is destroyed after this fixture's handle on the library
    // built from it.
    ComponentRegistry registry;
    std::shared_ptr<SceneLibrary> library;
};

// Takes the scene text through the whole path: parse, check for problems, build, load and run.
// Then it compares live components with what was authored and fires two bindings, one from the
// explosion and one from a button.
TEST_F(ObjectScenesTest, ReadsEveryPieceByItsAuthoredNamesAndRunsItsBindings) {
    const auto doc = library->readSceneText(kScene, "objects.json");
    std::vector<std::string> problems;
    // Gathers the text of each problem, so a failed assertion prints the full list and not just a
    // count.
    for (const SceneProblem& p : library->problemsOf(*doc)) problems.push_back(p.text());
    ASSERT_TRUE(problems.empty()) << ::testing::PrintToString(problems);

    // The key joins "Key" with the door's authored Hash, "North". It has to be stored before the
    // load, because the door and its key are expected to be gone after the first frame.
    store().setInt("KeyNorth", 1);
    engine.scenes().addBuiltScene("objects", library->buildFor(doc));
    ASSERT_TRUE(engine.scenes().loadNow("objects"));
    frames(1);

    EXPECT_FLOAT_EQ(named("Ice").getComponent<IceScript>()->_MeltingSpeed, 0.5f);
    EXPECT_TRUE(named("Glass").getComponent<GlassScript>()->CantRevive);
    const auto& removal = *named("Arrow").getComponent<DestroyOnCollision>();
    EXPECT_EQ(removal.Type, CollidingType::trigger);
    EXPECT_EQ(removal.Triggers, (std::vector<std::string>{"Player", "Box"}));
    // The scene refers to the effect by the id "puff"; comparing addresses shows that it resolved
    // to the scene's own object, even though that object is inactive.
    EXPECT_EQ(removal.DestructionEffect.get(), &named("Puff"));
    EXPECT_FLOAT_EQ(named("Player").getComponent<CharacterKeys_DoorsSystem>()->RedKeyTime, 7.5f);
    // "Carried" is authored active and is the KeyVisual of the player's key system, so finding it
    // inactive shows that the running scene has hidden it.
    EXPECT_FALSE(named("Carried").activeSelf());
    // The door opened in an earlier run is gone with its key.
    EXPECT_FALSE(named("Door").activeSelf());
    // This object is the one that the door's Key field refers to by id, so it goes together with
    // the door.
    EXPECT_FALSE(named("Key").activeSelf());
    // KeyLine is authored with two Points and with the LineRenderer on its own object as LR, so
    // the line gets one position for each point.
    EXPECT_EQ(named("String").getComponent<LineRenderer>()->positionCount(), 2);

    // The instance comes from the scene's "Ads" object, so it may be dereferenced only after the
    // load.
    AdsManager& ads = *AdsManager::init;
    EXPECT_FLOAT_EQ(ads.Timer, 1.0f);
    // The charge's way points lie 1 unit apart and its Speed is 10, so a second is enough for it
    // to go off. The label was authored as "stale", and the exact comparison below shows that this
    // text has been replaced.
    seconds(1.0);
    // The charge's authored explosion call reached the manager, and its effect is up.
    EXPECT_EQ(named("Debug").getComponent<TextLabel>()->text(), "\nTry Show Banner");
    EXPECT_TRUE(named("Boom").activeSelf());

    // The offer is authored inactive, so it is switched on before its button is clicked.
    named("Offer").setActive(true);
    // The click runs the authored onClick entry, which names the target "ads", the operation
    // ShowRewardedVideo and a string argument. The log line checked next is the evidence that the
    // call arrived.
    named("Offer").getComponent<Button>()->click();
    EXPECT_TRUE(log.contains("try  showing  reward 1"));
}

}  // namespace
}  // namespace tenacts::testing
