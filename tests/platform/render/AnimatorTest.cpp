// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "platform/render/Animator.h"
#include "support/GameFixture.h"

namespace tenacts {
namespace {

// Checks that an Animator stores parameters by exact name. The tests write booleans, numbers and
// triggers and read them straight back on one component made by the fixture member, with no frames
// run. A name that was never set reads as false and is reported as absent.
class AnimatorParameters : public testing::GameFixture {
protected:
    Animator& anim = object("Model").addComponent<Animator>();
};

TEST_F(AnimatorParameters, BooleansReadBackWhatWasLastWrittenAndFalseWhenNeverSet) {
    EXPECT_FALSE(anim.getBool("Grounded"));
    EXPECT_FALSE(anim.hasParameter("Grounded"));
    anim.setBool("Grounded", true);
    anim.setBool("Gripping", false);
    anim.setBool("RotatingGrip", true);
    EXPECT_TRUE(anim.getBool("Grounded"));
    EXPECT_FALSE(anim.getBool("Gripping"));
    EXPECT_TRUE(anim.hasParameter("Gripping"));
    anim.setBool("RotatingGrip", false);
    EXPECT_FALSE(anim.getBool("RotatingGrip"));
    EXPECT_FALSE(anim.getBool("grounded"));  // names are matched exactly
}

TEST_F(AnimatorParameters, ABooleansIdFollowsEveryLaterWriteEvenWhenTakenBeforeTheFirst) {
    // Taking the id first must reserve a place for the name, so the index is still the same after
    // fifty other names have been added.
    const Animator::BoolId gripping = anim.boolId("Gripping");
    EXPECT_FALSE(anim.getBool(gripping));
    anim.setBool("Gripping", true);
    EXPECT_TRUE(anim.getBool(gripping));
    for (int i = 0; i < 50; ++i) anim.setBool("Other" + std::to_string(i), true);  // the store grows
    anim.setBool("Gripping", false);
    EXPECT_FALSE(anim.getBool(gripping));
    EXPECT_EQ(anim.boolId("Gripping").index, gripping.index);
}

TEST_F(AnimatorParameters, KeepsEachKindApart) {
    anim.setInteger("State", 3);
    anim.setFloat("Speed", 2.5f);
    EXPECT_EQ(anim.getInteger("State"), 3);
    EXPECT_FLOAT_EQ(anim.getFloat("Speed"), 2.5f);
    // Integer 3 under "State" is not converted: asked for as a bool it reads false, as a float 0.
    EXPECT_FALSE(anim.getBool("State"));
    EXPECT_FLOAT_EQ(anim.getFloat("State"), 0.0f);
}

TEST_F(AnimatorParameters, TriggersFireOncePerSet) {
    anim.setTrigger("Kick");
    EXPECT_TRUE(anim.getTrigger("Kick"));
    // Consuming clears the trigger, while the getTrigger above only looks.
    EXPECT_TRUE(anim.consumeTrigger("Kick"));
    EXPECT_FALSE(anim.consumeTrigger("Kick"));
    anim.setTrigger("Kick");
    anim.resetTrigger("Kick");
    EXPECT_FALSE(anim.consumeTrigger("Kick"));
}

}  // namespace
}  // namespace tenacts
