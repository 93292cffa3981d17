// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "feedback/AudioSystem.h"
#include "objects/CharacterKeys_DoorsSystem.h"
#include "objects/GlassScript.h"
#include "objects/IceScript.h"
#include "objects/KeyScript.h"
#include "platform/audio/AudioClip.h"
#include "platform/kit/LevelManager.h"
#include "platform/kit/RespawnPoint.h"  // LevelManager.h needs it complete
#include "platform/render/MeshRenderer.h"
#include "progress/AccessLevels.h"
#include "support/AudioSpy.h"
#include "support/KitScene.h"

namespace tenacts::testing {
namespace {

/// The kit's own character and level manager with the level objects that listen to its revival.
class KitCharacterObjectsTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        tiledFloor(-10.0f, 30.0f);
        object("Level").addComponent<LevelManager>();
    }

    /// The character with its feet at `feet`, carrying the key system and the hub's glass breaker.
    void spawn(Vec2 feet) {
        k = spawnCharacter(feet);
        GameObject& visual = object("KeyVisual");
        visual.transform().setParent(&k.object->transform(), false);
        keys = k.object->addComponent<CharacterKeys_DoorsSystem>();
        keys->KeyVisual = visual;
        k.object->addComponent<AccessLevels>();
        frames(1);
    }

    /// Walks right until `done` holds (at most `limit` seconds).
    template <class Done>
    void walkRightUntil(Done done, double limit = 5.0) {
        hold(Action::Right);
        for (int i = 0; i < static_cast<int>(limit / kFrame) && !done(); ++i) frames(1);
        release(Action::Right);
    }

    KitCharacter k;
    Ref<CharacterKeys_DoorsSystem> keys;
};

TEST_F(KitCharacterObjectsTest, ADeathAndRespawnSendTheCarriedKeyBackAndRestoreMeltedIce) {
    GameObject& keyObject = trigger("Key", {3.0f, 0.5f}, {0.5f, 0.5f}, "Trigger", "Key");
    GameObject& keyBody = object("KeyBody");
    keyBody.transform().setParent(&keyObject.transform(), false);
    Ref<KeyScript> key = keyObject.addComponent<KeyScript>();
    key->KeyVisual = keyBody;

    // A slab of ice lying on the floor farther along; the character walks through its trigger.
    GameObject& iceObject = trigger("Ice", {8.0f, 0.5f}, {2.0f, 1.0f});
    GameObject& pivot = object("IcePivot");
    pivot.transform().setParent(&iceObject.transform(), false);
    Ref<MeshRenderer> iceBody = pivot.addComponent<MeshRenderer>();
    Ref<IceScript> ice = iceObject.addComponent<IceScript>();
    ice->_MeltingSpeed = 0.25f;
    ice->ScalePivote = pivot.transform();
    ice->Render = iceBody;
    ice->Coll = *iceObject.getComponent<BoxCollider2D>();
    spawn({0.0f, 0.0f});

    walkRightUntil([this] { return keys->HasKey; });
    ASSERT_TRUE(keys->HasKey);
    EXPECT_TRUE(key->KeyTaken);
    walkRightUntil([&iceBody] { return !iceBody->enabled(); });
    ASSERT_FALSE(iceBody->enabled());
    EXPECT_TRUE(keys->HasKey);

    k.health->kill();
    seconds(1.0);  // the level manager respawns the character at the start
    EXPECT_NEAR(k.feet().x, 0.0f, 0.01f);
    EXPECT_FALSE(keys->HasKey);
    EXPECT_FALSE(key->KeyTaken);
    EXPECT_TRUE(keyBody.activeSelf());
    EXPECT_TRUE(iceBody->enabled());
    EXPECT_FLOAT_EQ(pivot.transform().localScale().y, 1.0f);
}

TEST_F(KitCharacterObjectsTest, CrouchingOnGlassBreaksItOnceAndTheRespawnMakesItWhole) {
    AudioClip clip("glass", std::vector<float>(441, 0.0f));
    auto& sounds = object("Sounds").addComponent<AudioSystem>();
    sounds.Audios.push_back(audio{"glass", Ref<AudioClip>(&clip), 1.0f, 1.0f});
    AudioSpy spy;

    // A pane whose top is 1 unit above the floor, with a trigger reaching over its top for the feet.
    GameObject& pane = solid("Glass", {0.0f, 0.75f}, {3.0f, 0.5f}, "Ground", "Glass");
    auto& reach = pane.addComponent<BoxCollider2D>();
    reach.isTrigger = true;
    reach.size = {3.0f, 0.9f};
    reach.offset = {0.0f, 0.2f};
    Ref<MeshRenderer> render = pane.addComponent<MeshRenderer>();
    Ref<GlassScript> glass = pane.addComponent<GlassScript>();
    glass->Collider = *pane.getComponent<BoxCollider2D>();
    glass->Render = render;
    spawn({0.0f, 1.0f});
    seconds(0.3);
    ASSERT_NEAR(k.feet().y, 1.0f, 0.05f);

    hold(Action::Down);
    seconds(0.5);
    release(Action::Down);
    EXPECT_TRUE(glass->isBroken());
    EXPECT_FALSE(render->enabled());
    EXPECT_EQ(spy.clips(), std::vector<std::string>{"glass"});
    seconds(1.0);
    EXPECT_NEAR(k.feet().y, 0.0f, 0.05f);  // fell through onto the floor

    k.health->kill();
    seconds(1.0);
    EXPECT_FALSE(glass->isBroken());
    EXPECT_TRUE(render->enabled());
    EXPECT_NEAR(k.feet().y, 1.0f, 0.05f);  // standing on the pane again
}

}  // namespace
}  // namespace tenacts::testing
