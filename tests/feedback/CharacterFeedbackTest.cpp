// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "feedback/AudioSystem.h"
#include "feedback/CharacterFeedback.h"
#include "feedback/CharacterPoses.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/PreferencesStore.h"
#include "support/KitScene.h"

namespace tenacts {
namespace {

/// The kit's character on a floor, with the sound table, its feedback and its poses.
class CharacterFeel : public testing::KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        PreferencesStore::shared().close();
        AudioMixer::shared().clearPlayed();
        PreferencesStore::shared().setFloat("EffectVolumA", 1.0f);
        auto& sounds = object("Sounds").addComponent<AudioSystem>();
        for (const char* name : {"jump", "land", "death"}) {
            clips_.push_back(std::make_unique<AudioClip>(name, std::vector<float>(441, 0.0f)));
            sounds.Audios.push_back(audio{name, Ref<AudioClip>(clips_.back().get()), 1.0f, 1.0f});
        }
        tiledFloor(-10.0f, 10.0f);
        k = spawnCharacter({0.0f, 0.0f});
        GameObject& pose = object("Pose");
        pose.transform().setParent(&k.model->transform(), false);
        GameObject& swimmer = object("Swimmer");  // another look, switched off as a dry character's is
        swimmer.transform().setParent(&k.object->transform(), false);
        {
            ObjectBatch batch;  // fields first, then onCreate, as a scene file does
            body = &pose.addComponent<MeshRenderer>();
            body->setAlpha(0.8f);
            swimmerShape = &swimmer.addComponent<MeshRenderer>();
            // Authored in this order: the feedback's squashes reach the poses in the same frame.
            feedback = &k.object->addComponent<CharacterFeedback>();
            poses = &k.object->addComponent<CharacterPoses>();
            poses->Pose = pose.transform();
            feedback->Model = *k.model;
            feedback->Looks = {Ref<GameObject>(&swimmer)};
            feedback->Poses = *poses;
        }
        swimmer.setActive(false);
        frames(10);  // settled on the floor
        AudioMixer::shared().clearPlayed();
    }
    void TearDown() override {
        KitFixture::TearDown();
        PreferencesStore::shared().close();
        AudioMixer::shared().clearPlayed();
    }
    static int played(const std::string& name) {
        const auto& all = AudioMixer::shared().played();
        return static_cast<int>(
            std::count_if(all.begin(), all.end(), [&](const auto& s) { return s.clip == name; }));
    }
    float poseHeight() const { return poses->Pose->localScale().y; }

    std::vector<std::unique_ptr<AudioClip>> clips_;
    testing::KitCharacter k;
    MeshRenderer* body = nullptr;
    MeshRenderer* swimmerShape = nullptr;
    CharacterPoses* poses = nullptr;
    CharacterFeedback* feedback = nullptr;
};

TEST_F(CharacterFeel, EachTakeOffPlaysTheJumpSoundOnceAndStretchesTheBody) {
    tap(Action::Jump);
    EXPECT_EQ(played("jump"), 1);
    EXPECT_GT(poseHeight(), 1.05f);  // stretched on take-off
    frames(12);
    tap(Action::Jump);  // the air jump is a take-off too
    EXPECT_EQ(played("jump"), 2);
    for (int i = 0; i < 120 && !k.motor->isGrounded(); ++i) frames(1);
    frames(1);
    EXPECT_EQ(played("jump"), 2);    // landing is not a jump
    EXPECT_EQ(played("land"), 0);    // and its sound belongs to the fall check
    EXPECT_LT(poseHeight(), 0.97f);  // squashed on landing
    frames(60);
    EXPECT_NEAR(poseHeight(), 1.0f, 0.03f);  // and back to standing
}

TEST_F(CharacterFeel, ADeathSoundsOnceClearsTheModelAndTheRespawnFadesItIn) {
    k.health->kill();
    frames(1);
    EXPECT_EQ(played("death"), 1);
    EXPECT_FLOAT_EQ(body->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(swimmerShape->alpha(), 0.0f);  // whichever look is shown goes too
    EXPECT_TRUE(k.model->activeSelf());            // left to the abilities that swap the looks
    k.character->respawnAt({0.0f, 0.0f, 0.0f}, FacingSide::Right);
    PlatformerCharacter::revivedEvent.raise();
    EXPECT_FLOAT_EQ(body->alpha(), 0.0f);
    frames(6);  // a tenth of a second into the fade
    EXPECT_GT(body->alpha(), 0.1f);
    EXPECT_LT(body->alpha(), 0.7f);
    frames(30);
    EXPECT_FLOAT_EQ(body->alpha(), 0.8f);  // exactly as authored
    EXPECT_FLOAT_EQ(swimmerShape->alpha(), 1.0f);
    EXPECT_EQ(played("death"), 1);
}

TEST_F(CharacterFeel, CrouchingSquatsTheBodyOnItsFeet) {
    hold(Action::Down);
    frames(30);
    EXPECT_LT(poseHeight(), 0.8f);
    // The squat is about the soles: the pose node drops so the feet stay where they were.
    EXPECT_NEAR(poses->Pose->localPosition().y, poses->FeetHeight * (1.0f - poseHeight()), 1e-4f);
    release(Action::Down);
}

TEST_F(CharacterFeel, TheLeanIsPutBackWhenSomethingElseTurnedThePose) {
    // Standing, the lean is still and its turn is kept from frame to frame; a turn made by anything
    // else is undone on the next frame, as when the turn was written every frame.
    Transform& pose = *poses->Pose;
    const Quat standing = pose.localRotation();
    pose.setLocalEulerAngles({0.0f, 0.0f, 40.0f});
    frames(1);
    EXPECT_EQ(pose.localRotation(), standing);
    tap(Action::Jump);  // rising leans forward
    frames(2);
    EXPECT_GT(Quat::angle(pose.localRotation(), standing), 1.0f);
}

}  // namespace
}  // namespace tenacts
