// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "abilities/SwimmingScript.h"
#include "abilities/TakeDamageTo.h"
#include "abilities/WallCliningSupport.h"
#include "feedback/AudioSystem.h"
#include "support/AudioSpy.h"
#include "support/KitScene.h"

namespace tenacts::testing {
namespace {

/// Counts the character's deaths while it lives.
class DeathCounter : public Component {
public:
    int deaths = 0;
    void onCreate() override { PlatformerCharacter::diedEvent.add(*this, &DeathCounter::count); }

private:
    void count() { ++deaths; }
};

/// The standard character with the swimming ability and its visuals as the player template has them,
/// and a deep pool around x = 0 whose surface is at y = 10.
class SwimmingTest : public KitFixture {
protected:
    static constexpr float kSurface = 10.0f;

    void SetUp() override {
        KitFixture::SetUp();
        // Silent samples are enough, since the tests compare only the clip's name. The fixture
        // owns the clip; the AudioSystem entry gets a Ref made from its raw pointer.
        splashClip = std::make_unique<AudioClip>("splash", std::vector<float>(441, 0.0f));
        auto& sounds = object("Sounds").addComponent<AudioSystem>();
        sounds.Audios.push_back(audio{"splash", Ref<AudioClip>(splashClip.get()), 1.0f, 1.0f});
        tiledFloor(-30, 30, -20.0f);
        // Centred at (0, -10) with sides of 40, the water spans x from -20 to 20 and y from -30 to
        // 10. The floor at -20 runs on to x = -30, so a character at x = -25 is dry beside the
        // pool.
        pool = &trigger("Pool", {0.0f, kSurface - 20.0f}, {40.0f, 40.0f}, "Water", "Water");
        k = spawnCharacter({0.0f, kSurface + 3.0f});
        clinging = &k.object->addComponent<WallCliningSupport>();
        swimming = &k.object->addComponent<SwimmingScript>();
        GameObject& pivot = object("SwimmingPivot");
        pivot.transform().setParent(&k.object->transform(), false);
        GameObject& swimmer = object("SwimmingModel");
        swimmer.transform().setParent(&pivot.transform(), false);
        swimmer.transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f});
        swimmer.setActive(false);
        GameObject& breath = object("Breath");
        breath.transform().setParent(&k.object->transform(), false);
        breath.setActive(false);
        for (int i = 0; i < 10; ++i) {
            GameObject& unit = object("Unit");
            unit.transform().setParent(&breath.transform(), false);
            swimming->healthPoints.emplace_back(unit);
        }
        swimming->MainModel = k.model->transform();
        swimming->swimmingModel = swimmer.transform();
        swimming->Naster = pivot.transform();
        // 180 degrees a second turns the swimmer 45 degrees in the 0.25 s the steering tests use.
        swimming->RotatingSpeed = 180.0f;
        swimming->swimmingMaxVelocity = {0.0f, 0.0f};
        swimming->initCollider = *k.collider;
        swimming->HealthHolder = breath;
        swimming->_raysBelowLayerMaskPlatforms = LayerMask::of({"Ground"});
        deaths = &object("Deaths").addComponent<DeathCounter>();
        frames(2);
        // The motor's parameters are copied while the character is still above the surface, before
        // a dive overwrites them; expectDry compares against this copy.
        dry = k.motor->defaultParameters;
    }
    /// Puts the character's feet at `feet` at once (a teleport between frames).
    void moveTo(Vec2 feet) {
        k.object->transform().setPosition({feet.x, feet.y + KitCharacter::kFeetDrop, 0.0f});
    }
    // Puts the feet 4 units under the surface and steps only until swimming starts, at most three
    // frames, so that the times in the tests count from the start of the dive-in.
    void dive() {
        moveTo({0.0f, kSurface - 4.0f});
        for (int i = 0; i < 3 && !swimming->isSwimming; ++i) frames(1);
        ASSERT_TRUE(swimming->isSwimming);
    }
    int unitsShown() const {
        int shown = 0;
        for (const auto& unit : swimming->healthPoints) shown += unit->activeSelf() ? 1 : 0;
        return shown;
    }
    Transform& swimmer() const { return *swimming->swimmingModel; }
    /// Everything the water changed is back as it was authored.
    void expectDry() const {
        EXPECT_FALSE(swimming->isSwimming);
        EXPECT_FLOAT_EQ(k.motor->defaultParameters.gravity, dry.gravity);
        EXPECT_FLOAT_EQ(k.motor->defaultParameters.fallMultiplier, dry.fallMultiplier);
        EXPECT_FLOAT_EQ(k.motor->defaultParameters.ascentMultiplier, dry.ascentMultiplier);
        EXPECT_EQ(k.motor->defaultParameters.maxVelocity, dry.maxVelocity);
        EXPECT_FLOAT_EQ(k.walk->abilitySpeedMultiplier, 1.0f);
        EXPECT_EQ(k.collider->size, KitCharacter::kColliderSize);
        EXPECT_EQ(k.collider->offset, KitCharacter::kColliderOffset);
        EXPECT_TRUE(k.character->rotateModelOnDirectionChange);
        EXPECT_TRUE(k.model->activeSelf());
        EXPECT_FALSE(swimmer().gameObject().activeSelf());
        EXPECT_FALSE(swimming->HealthHolder->activeSelf());
    }

    std::unique_ptr<AudioClip> splashClip;
    GameObject* pool = nullptr;
    KitCharacter k;
    WallCliningSupport* clinging = nullptr;
    SwimmingScript* swimming = nullptr;
    DeathCounter* deaths = nullptr;
    CharacterMotorParameters dry;
};

TEST_F(SwimmingTest, EnteringTheWaterSwapsTheCharacterForASwimmer) {
    AudioSpy spy;
    dive();
    EXPECT_EQ(SwimmingScript::init.get(), swimming);
    EXPECT_FLOAT_EQ(k.motor->defaultParameters.gravity, 0.0f);
    EXPECT_FLOAT_EQ(k.motor->defaultParameters.fallMultiplier, 0.0f);
    EXPECT_FLOAT_EQ(k.motor->defaultParameters.ascentMultiplier, 0.0f);
    EXPECT_EQ(k.motor->defaultParameters.maxVelocity, swimming->swimmingMaxVelocity);
    EXPECT_FLOAT_EQ(k.walk->abilitySpeedMultiplier, 0.0f);
    EXPECT_EQ(k.collider->size, (Vec2{0.6f, 0.25f}));
    EXPECT_FALSE(k.character->rotateModelOnDirectionChange);
    EXPECT_FALSE(k.model->activeSelf());
    EXPECT_TRUE(swimmer().gameObject().activeSelf());
    EXPECT_TRUE(swimming->HealthHolder->activeSelf());
    EXPECT_EQ(spy.clips(), std::vector<std::string>{"splash"});
}

TEST_F(SwimmingTest, TheDiveInSinksForAShortTimeThenTheSwimmerHoldsItsDepth) {
    dive();
    const float y0 = k.position().y;
    seconds(0.35);
    // The dive-in sinks at about 10 units a second: 3.5 units in 0.35 s. The tolerance of 0.2 is
    // little more than the 0.17 of one frame, for a dive-in that ends a frame early or late.
    EXPECT_NEAR(k.position().y, y0 - 10.0f * 0.35f, 0.2f);
    const float y1 = k.position().y;
    seconds(1.0);
    EXPECT_NEAR(k.position().y, y1, 1e-4f);
}

TEST_F(SwimmingTest, BreathRunsOutAfterAboutFourteenSecondsAndTheCharacterDiesOnce) {
    dive();
    EXPECT_EQ(unitsShown(), 9) << "the last unit goes out at once";
    // The figures in the breath tests fit a loss of about 0.7 a second with one unit per whole
    // point left: after 1.45 s about 8.99 is left, so 8 units show, and 10 runs out after about
    // 14.3 s.
    seconds(1.45);
    EXPECT_EQ(unitsShown(), 8);
    // Stops one frame short of 14.2 s in all, while the character must still live; the 0.2 s after
    // that carry it past the end of the breath.
    seconds(14.2 - 1.45 - 1.0 / 60.0);
    EXPECT_EQ(deaths->deaths, 0);
    EXPECT_FALSE(k.character->isDead());
    seconds(0.2);
    EXPECT_TRUE(k.character->isDead());
    EXPECT_EQ(deaths->deaths, 1);
    EXPECT_EQ(unitsShown(), 0);
}

TEST_F(SwimmingTest, OxygenRefillsTheBreathAndTheUnitsFollow) {
    dive();
    seconds(5.0);
    EXPECT_EQ(unitsShown(), 6);
    trigger("Bubble", k.position(), {2.0f, 2.0f}, "Trigger", "Oxygen");
    frames(3);
    // Three frames may use up about 0.035 of the refilled breath, hence the tolerance, and also
    // the reason why 9 units show and not 10.
    EXPECT_NEAR(swimming->breath(), 10.0f, 0.05f);
    EXPECT_EQ(unitsShown(), 9);
}

TEST_F(SwimmingTest, LeavingTheWaterRestoresTheCharacterAndClearsTheClingCounts) {
    dive();
    // Values that differ from the cleared ones, so that the checks below can tell a reset from
    // counts never touched.
    clinging->walljumps = 2;
    clinging->LastCliningDirection = 1;
    k.cling->abilityPermitted = false;
    // Past the dive-in, during which the character's leaving the water does not end swimming.
    seconds(1.0);
    // Created after the dive, so that it hears only the splash of the exit.
    AudioSpy spy;
    moveTo({0.0f, kSurface + 0.5f});
    frames(2);
    expectDry();
    EXPECT_EQ(spy.clips(), std::vector<std::string>{"splash"});
    EXPECT_EQ(clinging->walljumps, 0);
    EXPECT_EQ(clinging->LastCliningDirection, 0);
    EXPECT_TRUE(k.cling->abilityPermitted);
    EXPECT_LT(Quat::angle(swimmer().localRotation(), Quat::euler(0.0f, 90.0f, 0.0f)), 0.01f);
}

TEST_F(SwimmingTest, AWatchdogEndDuringTheDiveInLeavesADryCharacterThatCanWalk) {
    // In and out again within the dive-in: the exit handler keeps swimming, the watchdog then ends it.
    moveTo({0.0f, kSurface - 1.0f});
    frames(5);
    ASSERT_TRUE(swimming->isSwimming);
    // Five frames are about 0.08 s, well inside the dive-in of some 0.35 s. The new place is
    // beyond the pool's edge at x = -20 and 1 above the floor.
    moveTo({-25.0f, -19.0f});
    frames(1);
    EXPECT_TRUE(swimming->isSwimming) << "an exit during the dive-in does not end swimming";
    frames(6);
    expectDry();
    // Walking needs the motor's speed limit and the walk multiplier back, both of them zero in
    // water.
    hold(Action::Right);
    const float x = k.position().x;
    seconds(0.5);
    EXPECT_GT(k.position().x, x + 1.0f);
}

TEST_F(SwimmingTest, ARelayEndDuringTheDiveInLeavesADryCharacter) {
    // The probe is a separate body whose TakeDamageTo points at the character's swimming ability.
    // The character itself is kept beside the pool, so the probe is the one that touches the
    // water.
    GameObject& probe = object("Probe");
    probe.setLayer(Layers::nameToLayer("Player"));
    probe.transform().setPosition({-25.0f, -19.0f, 0.0f});
    {
        ObjectBatch batch;
        probe.addComponent<BoxCollider2D>().size = {0.5f, 0.5f};
        probe.addComponent<Rigidbody2D>().bodyType = BodyType::Kinematic;
        probe.addComponent<TakeDamageTo>().SS = *swimming;
    }
    moveTo({-25.0f, -19.5f});
    frames(2);
    probe.transform().setPosition({0.0f, 0.0f, 0.0f});
    frames(2);
    ASSERT_TRUE(swimming->isSwimming) << "the relay in water starts swimming";
    probe.transform().setPosition({-25.0f, -19.0f, 0.0f});
    frames(2);
    expectDry();
}

TEST_F(SwimmingTest, ACharacterLeftDryInsideTheWaterSwimsAgainAfterAShortStay) {
    dive();
    seconds(0.5);
    swimming->EndSwimming();  // as a relay leaving the water would, while the character stays in it
    ASSERT_FALSE(swimming->isSwimming);
    seconds(0.2);
    EXPECT_FALSE(swimming->isSwimming);
    seconds(0.2);
    EXPECT_TRUE(swimming->isSwimming) << "0.3 s of stay without an entry";
}

TEST_F(SwimmingTest, ADeathUnderWaterLeavesADryCharacterAfterTheRespawn) {
    dive();
    k.health->kill();
    frames(3);
    // The respawn point is on the floor beside the pool, so no new contact with the water restarts
    // swimming.
    k.character->respawnAt({-25.0f, -20.0f}, FacingSide::Right);
    frames(3);
    expectDry();
    EXPECT_FALSE(k.character->isDead());
}

TEST_F(SwimmingTest, WallsAheadStopForwardSwimmingAndPushBackWhenTooClose) {
    struct Row {
        float gap;
        float input;
        float expectedStep;  // along the heading (up), per frame
    };
    // The rows lie on both sides of the limits: at 2.0 the way is free, at 0.95 forward movement
    // stops, at 0.85 the wall pushes back by 0.1. A forward step is 0.1 for an input of 0.3 as for
    // 1, and the push adds to a backward step: -0.1 and -0.1 give -0.2.
    const std::vector<Row> table = {
        {2.0f, 1.0f, 0.1f},   {2.0f, 0.3f, 0.1f},    {0.95f, 1.0f, 0.0f},  {0.95f, 0.0f, 0.0f},
        {0.85f, 0.0f, -0.1f}, {0.85f, -1.0f, -0.2f}, {2.0f, -1.0f, -0.1f},
    };
    dive();
    // Lets the dive-in's sinking end, as it would add to the steps measured.
    seconds(0.4);
    k.input->readsDeviceInput = false;
    for (const Row& row : table) {
        SCOPED_TRACE("gap " + std::to_string(row.gap) + ", input " + std::to_string(row.input));
        // Read anew in every row, as the steps move the swimmer; the gap counts from the model's
        // position, not from the feet.
        const float origin = swimmer().position().y;
        GameObject& ceiling = solidEdges("Ceiling", -2.0f, origin + row.gap, 2.0f, origin + row.gap + 1.0f);
        k.input->setPrimaryMovement({0.0f, row.input});
        const float y = k.position().y;
        frames(1);
        EXPECT_NEAR(k.position().y - y, row.expectedStep, 1e-4f);
        ceiling.setActive(false);
    }
}

TEST_F(SwimmingTest, BackwardInputIsIgnoredRightAboveAFloor) {
    dive();
    seconds(0.4);
    solidEdges("Floor", -2.0f, 0.0f, 2.0f, swimmer().position().y - 0.15f);
    k.input->readsDeviceInput = false;
    k.input->setPrimaryMovement({0.0f, -1.0f});
    // One frame for the motor to settle the body over the new floor before the height is noted.
    frames(1);
    const float y = k.position().y;
    frames(3);
    EXPECT_NEAR(k.position().y, y, 1e-4f);
    k.input->setPrimaryMovement({0.0f, 1.0f});
    frames(1);
    // (The motor may also lift the body off the floor it rests on; the step comes on top of that.)
    EXPECT_GE(k.position().y, y + 0.1f - 1e-4f) << "forward is not affected by the floor behind";
}

TEST_F(SwimmingTest, TurningFlipsWithTheFacingSideAndAMirroredModel) {
    struct Row {
        FacingSide side;
        float modelScaleX;
        float expectedAngleSign;
    };
    // The sign is the product of the two: facing left and a mirrored model cancel out.
    const std::vector<Row> table = {
        {FacingSide::Right, 1.0f, 1.0f},
        {FacingSide::Right, -1.0f, -1.0f},
        {FacingSide::Left, 1.0f, -1.0f},
        {FacingSide::Left, -1.0f, 1.0f},
    };
    dive();
    const Quat authored = swimmer().localRotation();
    // The swimming model's own x axis lies along the view: a turn about it is this turn in the pivot's plane.
    const auto turnedBy = [&] {
        // Undoing the authored 90 degrees about y leaves the heading in the y-z plane: a turn of
        // 45 degrees gives (0, 0.71, 0.71), and atan2(z, y) reads 45 back.
        const Vec3 local = Quat::euler(0.0f, -90.0f, 0.0f) * (swimmer().localRotation() * Vec3::up());
        return std::atan2(local.z, local.y) * 180.0f / 3.14159265f;
    };
    k.input->readsDeviceInput = false;
    for (const Row& row : table) {
        SCOPED_TRACE(std::string(row.side == FacingSide::Right ? "right" : "left") + ", scale " +
                     std::to_string(row.modelScaleX));
        // Each row starts from the authored turn, otherwise the turns of the rows would add up.
        swimmer().setLocalRotation(authored);
        k.character->face(row.side);
        // The main model is hidden under water, yet the sign of its x scale still decides the
        // turn's direction.
        k.model->transform().setLocalScale({row.modelScaleX, 1.0f, 1.0f});
        k.input->setPrimaryMovement({1.0f, 0.0f});
        seconds(0.25);  // 180 degrees a second at full input
        k.input->setPrimaryMovement({});
        EXPECT_NEAR(turnedBy(), row.expectedAngleSign * 45.0f, 1.0f);
        EXPECT_NEAR(swimmer().up().z, 0.0f, 1e-4f) << "the heading stays in the play plane";
    }
}

TEST_F(SwimmingTest, RightInputSteersAnUnmirroredSwimmerToTheRight) {
    dive();
    k.input->readsDeviceInput = false;
    k.input->setPrimaryMovement({1.0f, 0.0f});
    seconds(0.25);
    // After 45 degrees the heading's x is about 0.71. Where the test above checks the sign in the
    // pivot's plane, this one ties it to the world's right.
    EXPECT_GT(swimmer().up().x, 0.6f);
}

}  // namespace
}  // namespace tenacts::testing
