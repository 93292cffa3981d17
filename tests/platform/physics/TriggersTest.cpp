// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "platform/physics/Layers.h"
#include "support/PhysicsFixture.h"

namespace tenacts::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::UnorderedElementsAre;

/// Keeps kinematic pieces inside a square by turning them back at its edges.
struct Bouncer : Component {
    float half = 6.0f;  /// world units
    void onUpdate() override {
        auto* body = getComponent<Rigidbody2D>();
        const Vec2 p = transform().position().xy();
        Vec2 v = body->velocity();
        if ((p.x > half && v.x > 0.0f) || (p.x < -half && v.x < 0.0f)) v.x = -v.x;
        if ((p.y > half && v.y > 0.0f) || (p.y < -half && v.y < 0.0f)) v.y = -v.y;
        body->setVelocity(v);
    }
};

class PhysicsTriggers : public PhysicsFixture {
protected:
    void SetUp() override { Physics2D::setGravity({0.0f, 0.0f}); }

    /// A kinematic trigger zone whose messages are journaled, overlapping a wall from the start.
    GameObject& spiedZoneOverAWall() {
        GameObject& zone = place("Zone", {0.0f, 0.0f});
        addBody(zone, BodyType::Kinematic);
        addBox(zone, {1.0f, 1.0f}, true);
        spy(zone);
        addBox(place("Wall", {0.3f, 0.0f}));
        return zone;
    }

    int count(const std::vector<std::string>& lines, const std::string& line) {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    /// A crowd of moving and still pieces of every kind, stepped while the messages are checked against a
    /// fresh overlap search after every step, so that no kept candidate, pair or link to a body is ever
    /// stale.
    class Crowd {
    public:
        Crowd(PhysicsTriggers& fixture, std::vector<std::string>& journal)
            : fixture_(fixture), journal_(journal) {
            for (int i = 0; i < 12; ++i) add("still trigger " + std::to_string(i), true, 0);
            for (int i = 0; i < 12; ++i) add("still solid " + std::to_string(i), false, 0);
            for (int i = 0; i < 16; ++i) add("kinematic trigger " + std::to_string(i), true, 1);
            for (int i = 0; i < 8; ++i) add("kinematic solid " + std::to_string(i), false, 1);
            for (int i = 0; i < 8; ++i) add("dynamic trigger " + std::to_string(i), true, 2);
            for (int i = 0; i < 8; ++i) add("dynamic solid " + std::to_string(i), false, 2);
        }

        /// Steps `count` times, calling `between(step)` before each; returns how many pairs were inside in
        /// all.
        int run(int count, const std::function<void(int)>& between) {
            int reported = 0;
            for (int step = 0; step < count; ++step) {
                between(step);
                fixture_.steps(1);
                check(step);
                reported += static_cast<int>(inside_.size());
                if (::testing::Test::HasFailure()) break;
            }
            return reported;
        }

        /// Moving bodies with neither collider nor listener, for still pieces to ride (a collider on a child
        /// is reported to its body's object too, which these leave out of the journal).
        void addCarriers(int count) {
            for (int i = 0; i < count; ++i) {
                GameObject& go =
                    fixture_.place("carrier " + std::to_string(i), {anywhere_(random_), anywhere_(random_)});
                Rigidbody2D& rb = fixture_.addBody(go, BodyType::Kinematic, 0.0f);
                rb.setVelocity({speed_(random_), speed_(random_)});
                go.addComponent<Bouncer>();
                carriers.push_back(&rb);
            }
        }

        std::vector<Collider2D*> all;
        std::vector<Rigidbody2D*> bodies;
        std::vector<GameObject*> still;  // the pieces without a body of their own
        std::vector<Rigidbody2D*> carriers;

    private:
        void add(const std::string& name, bool trigger, int kind) {
            GameObject& go =
                fixture_.place(name, {anywhere_(random_), anywhere_(random_)}, kind == 0 ? 0.0f : 30.0f);
            if (kind >= 1) {
                Rigidbody2D& rb =
                    fixture_.addBody(go, kind == 1 ? BodyType::Kinematic : BodyType::Dynamic, 0.0f);
                rb.setVelocity({speed_(random_), speed_(random_)});
                go.addComponent<Bouncer>();
                bodies.push_back(&rb);
            } else {
                still.push_back(&go);
            }
            Collider2D& c = (all.size() % 2)
                                ? static_cast<Collider2D&>(fixture_.addCircle(go, 0.4f, trigger))
                                : static_cast<Collider2D&>(fixture_.addBox(go, {0.9f, 0.6f}, trigger));
            fixture_.spy(go);
            all.push_back(&c);
        }

        void check(int step) {
            std::set<std::pair<std::string, std::string>> stayed;
            for (const std::string& line : std::exchange(journal_, {})) {
                const std::string verbs[] = {" enter ", " stay ", " exit "};
                for (std::size_t v = 0; v < 3; ++v) {
                    const auto at = line.find(verbs[v]);
                    if (at == std::string::npos) continue;
                    const std::pair<std::string, std::string> pair{line.substr(0, at),
                                                                   line.substr(at + verbs[v].size())};
                    if (v == 0) {
                        EXPECT_TRUE(inside_.insert(pair).second) << line;
                    } else if (v == 1) {
                        EXPECT_TRUE(inside_.count(pair)) << line;
                    } else {
                        EXPECT_EQ(inside_.erase(pair), 1u) << line;
                    }
                    if (v != 2) stayed.insert(pair);
                }
            }
            EXPECT_EQ(stayed, inside_) << "every pair hears of itself on every step";

            std::set<std::pair<std::string, std::string>> expected;
            for (Collider2D* c : all) {
                if (!c->isActiveAndEnabled()) continue;
                std::vector<Collider2D*> found;
                if (auto* circle = dynamic_cast<CircleCollider2D*>(c)) {
                    found = Physics2D::overlapCircleAll(c->boundsCenter(), circle->radius, LayerMask::all(),
                                                        true);
                } else {
                    const auto* box = static_cast<BoxCollider2D*>(c);
                    found = Physics2D::overlapBoxAll(c->boundsCenter(), box->size,
                                                     c->transform().eulerAngles().z, LayerMask::all(), true);
                }
                for (Collider2D* o : found) {
                    if (o == c || (!c->isTrigger && !o->isTrigger)) continue;
                    if (!c->attachedRigidbody() && !o->attachedRigidbody()) continue;
                    if (!Layers::collides(c->gameObject().layer(), o->gameObject().layer())) continue;
                    expected.insert({c->gameObject().name(), o->gameObject().name()});
                }
            }
            EXPECT_EQ(inside_, expected) << "after step " << step;
        }

        PhysicsTriggers& fixture_;
        std::vector<std::string>& journal_;
        std::mt19937 random_{7};
        std::uniform_real_distribution<float> anywhere_{-6.0f, 6.0f};
        std::uniform_real_distribution<float> speed_{-4.0f, 4.0f};
        std::set<std::pair<std::string, std::string>> inside_;  // (listener, other) as the messages tell it
    };
};

enum class Piece { Collider, StaticBody, KinematicBody, DynamicBody };

struct PairCase {
    const char* name;
    Piece a;
    bool aTrigger;
    Piece b;
    bool bTrigger;
    bool reports;
};

TEST_F(PhysicsTriggers, ReportPairsWithATriggerAndABodyOfAnyType) {
    const PairCase cases[] = {
        {"trigger and solid, neither with a body", Piece::Collider, true, Piece::Collider, false, false},
        {"two triggers without bodies", Piece::Collider, true, Piece::Collider, true, false},
        {"trigger on a static body, plain solid", Piece::StaticBody, true, Piece::Collider, false, true},
        {"plain trigger, solid on a static body", Piece::Collider, true, Piece::StaticBody, false, true},
        {"kinematic trigger, plain solid", Piece::KinematicBody, true, Piece::Collider, false, true},
        {"plain trigger, kinematic solid", Piece::Collider, true, Piece::KinematicBody, false, true},
        {"kinematic trigger, kinematic solid", Piece::KinematicBody, true, Piece::KinematicBody, false, true},
        {"two kinematic triggers", Piece::KinematicBody, true, Piece::KinematicBody, true, true},
        {"static-body trigger, static-body solid", Piece::StaticBody, true, Piece::StaticBody, false, true},
        {"dynamic trigger, plain solid", Piece::DynamicBody, true, Piece::Collider, false, true},
        {"dynamic solid, plain trigger", Piece::DynamicBody, false, Piece::Collider, true, true},
        {"two dynamic triggers", Piece::DynamicBody, true, Piece::DynamicBody, true, true},
        {"dynamic trigger, kinematic trigger", Piece::DynamicBody, true, Piece::KinematicBody, true, true},
        {"two solids on bodies", Piece::KinematicBody, false, Piece::DynamicBody, false, false},
        {"two solids on static bodies", Piece::StaticBody, false, Piece::StaticBody, false, false},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto make = [&](const char* name, Vec2 at, Piece piece, bool trigger) -> GameObject& {
            GameObject& go = place(name, at);
            if (piece == Piece::StaticBody) addBody(go, BodyType::Static);
            if (piece == Piece::KinematicBody) addBody(go, BodyType::Kinematic);
            if (piece == Piece::DynamicBody) addBody(go, BodyType::Dynamic);
            addBox(go, {1.0f, 1.0f}, trigger);
            spy(go);
            return go;
        };
        GameObject& a = make("A", {0.0f, 0.0f}, c.a, c.aTrigger);
        GameObject& b = make("B", {0.5f, 0.2f}, c.b, c.bTrigger);
        steps(1);
        if (c.reports) {
            EXPECT_THAT(take(), UnorderedElementsAre("A enter B", "B enter A"));
            steps(1);
            EXPECT_THAT(take(), UnorderedElementsAre("A stay B", "B stay A"));
        } else {
            EXPECT_THAT(take(), Not(Contains(::testing::HasSubstr("enter"))));
        }
        destroy(a);
        destroy(b);
        steps(1);
        take();
    }
}

TEST_F(PhysicsTriggers, KeepQuietBetweenLayersThatDoNotInteract) {
    GameObject& zone = place("Zone", {0.0f, 0.0f});
    zone.setLayer(Layers::nameToLayer("UI"));
    addBody(zone, BodyType::Kinematic);
    addBox(zone, {1.0f, 1.0f}, true);
    spy(zone);
    addBox(place("Wall", {0.2f, 0.0f}));
    steps(2);
    EXPECT_THAT(take(), IsEmpty());

    zone.setLayer(Layers::nameToLayer("Trigger"));  // picked up by the next step
    steps(1);
    EXPECT_THAT(take(), ElementsAre("Zone enter Wall"));
}

TEST_F(PhysicsTriggers, EnterOnceStayEveryStepAndLeaveInOrder) {
    // A kinematic trigger flies through a static box: they overlap while |x| < 1.
    GameObject& shot = place("Shot", {-3.05f, 0.0f});
    addBody(shot, BodyType::Kinematic).setVelocity({5.0f, 0.0f});
    addCircle(shot, 0.5f, true);
    addBox(place("Block", {0.0f, 0.0f}));
    PhysicsJournal& shotSpy = spy(shot);

    std::vector<std::string> perStep;
    for (int step = 1; step <= 45; ++step) {
        steps(1);
        for (const std::string& line : take()) {
            if (line.rfind("Shot ", 0) == 0) perStep.push_back(std::to_string(step) + ": " + line);
        }
    }
    std::vector<std::string> expected{"21: Shot enter Block"};
    for (int step = 22; step <= 40; ++step) expected.push_back(std::to_string(step) + ": Shot stay Block");
    expected.push_back("41: Shot exit Block");
    EXPECT_EQ(perStep, expected);
    for (float dt : shotSpy.deltaTimes)
        EXPECT_FLOAT_EQ(dt, kStep) << "messages run on the physics step's time";
}

TEST_F(PhysicsTriggers, ReachBothObjectsAndTheObjectOfTheBody) {
    GameObject& body = place("Body", {0.0f, 0.0f});
    addBody(body, BodyType::Kinematic);
    spy(body);
    GameObject& sensor = place("Sensor", {0.0f, 0.0f});
    sensor.transform().setParent(&body.transform());
    addBox(sensor, {1.0f, 1.0f}, true);
    spy(sensor);
    GameObject& wall = place("Wall", {0.5f, 0.0f});
    addBox(wall);
    spy(wall);

    steps(1);
    EXPECT_THAT(take(), UnorderedElementsAre("Sensor enter Wall", "Body enter Wall", "Wall enter Sensor"));

    // A collider on the body's own object reaches that object once, not twice.
    addBox(body, {0.4f, 0.4f}, true);
    steps(1);
    EXPECT_THAT(take(), UnorderedElementsAre("Sensor stay Wall", "Body stay Wall", "Wall stay Sensor",
                                             "Body enter Wall", "Wall enter Body"));
}

/// Copies what the template below is made of, as the scene registry would.
class ShotCopier : public ComponentCopier {
public:
    explicit ShotCopier(std::vector<std::string>& journal) : journal_(journal) {}
    Component* create(const Component& original, GameObject& target) override {
        if (auto* body = dynamic_cast<const Rigidbody2D*>(&original)) {
            auto made = Component::make<Rigidbody2D>();
            made->bodyType = body->bodyType;
            return &target.addComponent(std::move(made));
        }
        if (auto* circle = dynamic_cast<const CircleCollider2D*>(&original)) {
            auto made = Component::make<CircleCollider2D>();
            made->radius = circle->radius;
            made->isTrigger = circle->isTrigger;
            return &target.addComponent(std::move(made));
        }
        if (dynamic_cast<const PhysicsJournal*>(&original))
            return &target.addComponent<PhysicsJournal>(journal_, "Copy");
        return nullptr;
    }
    void copyFields(const Component&, Component&, const CopyMap&) override {}

private:
    std::vector<std::string>& journal_;
};

TEST_F(PhysicsTriggers, ReachListenersHoweverTheyComeAndGo) {
    // Whether an object hears a moment must follow every component that comes or goes, since a message
    // skips the objects that hear nothing.
    auto expectHeardAsItsComponents = [](const GameObject& go) {
        for (Moment m :
             {Moment::TriggerEnter, Moment::TriggerStay, Moment::TriggerExit, Moment::CollisionBegin}) {
            const bool some = std::any_of(go.components().begin(), go.components().end(),
                                          [m](const auto& c) { return c->overrides(m); });
            EXPECT_EQ(go.mayHear(m), some) << go.name() << " moment " << static_cast<int>(m);
        }
    };
    GameObject& body = place("Body", {0.0f, 0.0f});
    addBody(body, BodyType::Kinematic);
    GameObject& sensor = place("Sensor", {0.0f, 0.0f});
    sensor.transform().setParent(&body.transform());
    addBox(sensor, {1.0f, 1.0f}, true);
    GameObject& wall = place("Wall", {0.5f, 0.0f});
    addBox(wall);
    steps(1);
    EXPECT_THAT(take(), IsEmpty());
    for (const GameObject* go : {&body, &sensor, &wall}) {
        expectHeardAsItsComponents(*go);
        EXPECT_FALSE(go->mayHear(Moment::TriggerEnter)) << go->name() << ": nothing here listens";
    }

    // Added between steps; then, from inside the first enter, one more on the sensor itself (it lands at
    // the end and hears the same message) and one on the body, which hears the message after the sensor.
    PhysicsJournal& first = spy(sensor, "Sensor1");
    PhysicsJournal* second = nullptr;
    first.onEnter = [&](Collider2D&) {
        if (second) return;
        second = &spy(sensor, "Sensor2");
        spy(body);
    };
    steps(1);
    EXPECT_THAT(take(), ElementsAre("Sensor1 stay Wall"));
    wall.setActive(false);
    steps(1);
    take();
    wall.setActive(true);  // re-activated: a fresh enter
    steps(1);
    EXPECT_THAT(take(), ElementsAre("Sensor1 enter Wall", "Sensor2 enter Wall", "Body enter Wall"));
    for (const GameObject* go : {&body, &sensor, &wall}) expectHeardAsItsComponents(*go);

    // Destroyed: the one left still hears; with none left, nobody does.
    destroy(first);
    steps(1);
    take();
    expectHeardAsItsComponents(sensor);
    steps(1);
    EXPECT_THAT(take(), UnorderedElementsAre("Sensor2 stay Wall", "Body stay Wall"));
    destroy(*second);
    destroy(*body.getComponent<PhysicsJournal>());
    steps(1);
    take();
    steps(1);
    EXPECT_THAT(take(), IsEmpty());
    for (const GameObject* go : {&body, &sensor}) {
        expectHeardAsItsComponents(*go);
        EXPECT_FALSE(go->mayHear(Moment::TriggerStay)) << go->name();
    }

    // Copies of a hidden template hear as the template's components do.
    ShotCopier copier(journal);
    engine.setCopier(&copier);
    GameObject& shot = place("Shot", {0.0f, 0.0f});
    shot.setActive(false);
    addBody(shot, BodyType::Kinematic);
    addCircle(shot, 0.3f, true);
    spy(shot);
    GameObject& copy = instantiate(shot, Vec3{0.5f, 0.0f, 0.0f}, Quat::fromZ(0.0f));
    expectHeardAsItsComponents(copy);
    steps(1);
    EXPECT_THAT(take(), UnorderedElementsAre("Copy enter Wall", "Copy enter Sensor"));
}

TEST_F(PhysicsTriggers, ArriveBeforeRoutinesWaitingForTheStep) {
    struct Waiter : Component {
        std::vector<std::string>* journal = nullptr;
        void onStart() override {
            startRoutine([](Waiter& self) -> Routine {
                co_await NextPhysicsStep{};
                self.journal->push_back("routine resumed");
            }(*this));
        }
    };
    GameObject& zone = spiedZoneOverAWall();
    zone.addComponent<Waiter>().journal = &journal;
    steps(1);  // the routine starts on this frame and waits for the next step
    take();
    steps(1);
    EXPECT_THAT(take(), ElementsAre("Zone stay Wall", "routine resumed"));
}

TEST_F(PhysicsTriggers, ARoutineWaitingForTheStepFromAMessageResumesAfterTheNextStep) {
    // A handler that starts a routine, and a routine that waits again after being resumed: both mean
    // the step after the one under way, as a waiter between frames does.
    struct Waiter : Component {
        std::vector<std::string>* journal = nullptr;
        int entered = 0;
        void onTriggerEnter(Collider2D&) override {
            if (entered++ > 0) return;
            startRoutine([](Waiter& self) -> Routine {
                self.journal->push_back("waiting");
                co_await NextPhysicsStep{};
                self.journal->push_back("first resume");
                co_await NextPhysicsStep{};
                self.journal->push_back("second resume");
            }(*this));
        }
    };
    GameObject& zone = spiedZoneOverAWall();
    zone.addComponent<Waiter>().journal = &journal;
    steps(1);
    EXPECT_THAT(take(), ElementsAre("Zone enter Wall", "waiting"));
    steps(1);
    EXPECT_THAT(take(), ElementsAre("Zone stay Wall", "first resume"));
    steps(1);
    EXPECT_THAT(take(), ElementsAre("Zone stay Wall", "second resume"));
}

struct Leave {
    const char* name;
    std::function<void(GameObject& shot, Collider2D& collider)> act;
};

TEST_F(PhysicsTriggers, LeaveWhenTheColliderIsDisabledHiddenOrDestroyed) {
    const Leave leaves[] = {
        {"collider disabled", [](GameObject&, Collider2D& c) { c.setEnabled(false); }},
        {"object hidden", [](GameObject& go, Collider2D&) { go.setActive(false); }},
        {"parent hidden",
         [](GameObject& go, Collider2D&) { go.transform().parent()->gameObject().setActive(false); }},
        {"object destroyed", [](GameObject& go, Collider2D&) { destroy(go); }},
        {"collider destroyed", [](GameObject&, Collider2D& c) { destroy(c); }},
    };
    for (const Leave& leave : leaves) {
        SCOPED_TRACE(leave.name);
        GameObject& holder = place("Holder", {0.0f, 0.0f});
        GameObject& shot = place("Shot", {0.0f, 0.0f});
        shot.transform().setParent(&holder.transform());
        addBody(shot, BodyType::Kinematic);
        Collider2D& collider = addCircle(shot, 0.5f, true);
        spy(shot);  // after the collider: components leave in order, so it still hears the collider go
        GameObject& wall = place("Wall", {0.5f, 0.0f});
        addBox(wall);
        spy(wall);
        steps(2);
        take();

        leave.act(shot, collider);
        steps(1);  // destruction lands at the end of this frame, after its step
        const std::vector<std::string> lines = take();
        EXPECT_EQ(count(lines, "Wall exit Shot"), 1);
        EXPECT_EQ(count(lines, "Shot exit Wall"), 1);
        ASSERT_FALSE(lines.empty());
        EXPECT_THAT(lines.back(), ::testing::HasSubstr("exit")) << "the leave comes last";
        steps(2);
        EXPECT_THAT(take(), IsEmpty()) << "nothing follows the leave";
        EXPECT_EQ(world().triggerPairCount(), 0u);
        destroy(holder);
        destroy(wall);
        steps(1);
        take();
    }
}

TEST_F(PhysicsTriggers, LeaveAtOnceWhenDisabledBetweenStepsAndEnterAgainWhenEnabled) {
    GameObject& zone = place("Zone", {0.0f, 0.0f});
    addBody(zone, BodyType::Kinematic);
    Collider2D& collider = addBox(zone, {1.0f, 1.0f}, true);
    spy(zone);
    addBox(place("Wall", {0.5f, 0.0f}));
    steps(2);
    take();

    collider.setEnabled(false);
    EXPECT_THAT(take(), ElementsAre("Zone exit Wall")) << "delivered from onDisable";
    collider.setEnabled(true);
    steps(1);
    EXPECT_THAT(take(), ElementsAre("Zone enter Wall"));
}

TEST_F(PhysicsTriggers, ALeavingColliderTakesOnlyItsOwnPairsAndLeavesInTheOrderTheyStayed) {
    // A dense cluster of kinematic triggers over a row of walls: every piece is in many pairs. One piece
    // leaves at a time (first, middle and last made, and one whose pairs were found late); the others'
    // messages must go on exactly as before, and its own leaves come in the order its stays did.
    std::vector<GameObject*> shots;
    std::vector<Collider2D*> colliders;
    for (int i = 0; i < 30; ++i) {
        GameObject& shot = place("Shot" + std::to_string(i),
                                 {0.25f * static_cast<float>(i % 10), 0.3f * static_cast<float>(i / 10)});
        addBody(shot, BodyType::Kinematic);
        colliders.push_back(&addCircle(shot, 0.6f, true));
        spy(shot);
        shots.push_back(&shot);
    }
    for (int i = 0; i < 4; ++i) {
        GameObject& wall = place("Wall" + std::to_string(i), {0.8f * static_cast<float>(i), 0.3f});
        addBox(wall, {0.5f, 0.5f});
        spy(wall);
    }
    steps(1);
    take();
    steps(1);
    std::vector<std::string> last = take();  // every pair stays, in the table's order
    ASSERT_GT(last.size(), 300u) << "pieces in many pairs";

    // "<listener> <verb> <other>": true when the piece named is either side.
    auto involves = [](const std::string& line, const std::string& name) {
        return line.substr(0, line.find(' ')) == name || line.substr(line.rfind(' ') + 1) == name;
    };
    for (const std::size_t leaving : {std::size_t{0}, std::size_t{14}, std::size_t{29}, std::size_t{7}}) {
        const std::string name = shots[leaving]->name();
        SCOPED_TRACE(name);
        std::vector<std::string> expectedLeaves;
        std::vector<std::string> expectedRest;
        for (std::string line : last) {
            if (!involves(line, name)) {
                expectedRest.push_back(line);
                continue;
            }
            line.replace(line.find(" stay "), 6, " exit ");
            expectedLeaves.push_back(line);
        }
        ASSERT_GT(expectedLeaves.size(), 8u);

        colliders[leaving]->setEnabled(false);
        EXPECT_EQ(take(), expectedLeaves);
        steps(1);
        last = take();
        EXPECT_EQ(last, expectedRest) << "the others stay as they were, in the same order";
    }
    // Back in, one at a time: each enters its pairs again and nothing else changes.
    for (const std::size_t back : {std::size_t{14}, std::size_t{0}}) {
        colliders[back]->setEnabled(true);
        steps(1);
        const std::vector<std::string> lines = take();
        int enters = 0;
        for (const std::string& line : lines) {
            if (line.find(" enter ") != std::string::npos) {
                EXPECT_TRUE(involves(line, shots[back]->name())) << line;
                ++enters;
            }
            EXPECT_EQ(line.find(" exit "), std::string::npos) << line;
        }
        EXPECT_GT(enters, 8);
    }
}

TEST_F(PhysicsTriggers, StaticTriggerFollowsItsTransform) {
    GameObject& zone = place("Zone", {5.0f, 0.0f});
    addBox(zone, {1.0f, 1.0f}, true);
    GameObject& crate = place("Crate", {0.0f, 0.0f});
    addBody(crate, BodyType::Dynamic, 0.0f);
    addBox(crate);
    spy(crate);
    steps(2);
    EXPECT_THAT(take(), IsEmpty());

    zone.transform().setPosition({0.3f, 0.0f, 0.0f});
    steps(1);
    EXPECT_THAT(take(), ElementsAre("Crate enter Zone"));
    zone.transform().setPosition({-5.0f, 0.0f, 0.0f});
    steps(1);
    EXPECT_THAT(take(), ElementsAre("Crate exit Zone"));
}

TEST_F(PhysicsTriggers, SurviveHandlersThatDisableOrDestroyWhatIsBeingReported) {
    // Three kinematic shots overlap one wall; the wall's handler switches off the second shot's collider and
    // destroys the third shot as soon as it hears of anything.
    GameObject& wall = place("Wall", {0.0f, 0.0f});
    addBox(wall, {3.0f, 1.0f});
    PhysicsJournal& wallSpy = spy(wall);
    std::vector<Collider2D*> shots;
    std::vector<GameObject*> shotObjects;
    for (int i = 0; i < 3; ++i) {
        GameObject& shot = place("Shot" + std::to_string(i), {static_cast<float>(i) - 1.0f, 0.0f});
        addBody(shot, BodyType::Kinematic);
        shots.push_back(&addCircle(shot, 0.4f, true));
        spy(shot);
        shotObjects.push_back(&shot);
    }
    bool acted = false;
    wallSpy.onEnter = [&](Collider2D&) {
        if (acted) return;
        acted = true;
        shots[1]->setEnabled(false);
        destroy(*shotObjects[2]);
    };
    steps(1);
    std::vector<std::string> lines = take();
    // Each pair is either silent or entered and, if cut off, left: never a leave without an enter.
    for (int i = 0; i < 3; ++i) {
        const std::string shot = "Shot" + std::to_string(i);
        EXPECT_GE(count(lines, "Wall enter " + shot), count(lines, "Wall exit " + shot)) << shot;
    }
    EXPECT_EQ(count(lines, "Wall enter Shot0"), 1);
    EXPECT_EQ(count(lines, "Shot0 enter Wall"), 1);
    if (count(lines, "Wall enter Shot1") == 1) {
        EXPECT_EQ(count(lines, "Wall exit Shot1"), 1);
    }
    EXPECT_EQ(count(lines, "Wall enter Shot2"), 1) << "destruction waits for the end of the frame";

    steps(1);
    lines = take();
    EXPECT_THAT(lines, UnorderedElementsAre("Wall stay Shot0", "Shot0 stay Wall"));
    EXPECT_EQ(world().triggerPairCount(), 1u);
}

TEST_F(PhysicsTriggers, HandlerThatSwitchesOffItsOwnColliderGetsTheLeaveAfterTheEnter) {
    GameObject& mine = place("Mine", {0.0f, 0.0f});
    addBody(mine, BodyType::Kinematic);
    Collider2D& fuse = addCircle(mine, 0.5f, true);
    PhysicsJournal& mineSpy = spy(mine);
    mineSpy.onEnter = [&](Collider2D&) { fuse.setEnabled(false); };
    addBox(place("Player", {0.3f, 0.0f}));
    steps(1);
    EXPECT_THAT(take(), ElementsAre("Mine enter Player", "Mine exit Player"));
    steps(1);
    EXPECT_THAT(take(), IsEmpty());
}

TEST_F(PhysicsTriggers, CollisionBeginReachesBothSidesOnceAfterTheStep) {
    Physics2D::setGravity({0.0f, -9.81f});
    GameObject& ground = place("Ground", {0.0f, 0.0f});
    addBox(ground, {10.0f, 1.0f});
    PhysicsJournal& groundSpy = spy(ground);
    GameObject& crate = place("Crate", {0.0f, 2.0f});
    Rigidbody2D& body = addBody(crate);
    Collider2D& crateBox = addBox(crate);
    PhysicsJournal& crateSpy = spy(crate);
    // The world is not locked in a message: a handler may make colliders at once.
    crateSpy.onCollide = [&](const Collision2D&) {
        GameObject& dust = place("Dust", {20.0f, 0.0f});
        addBox(dust);
        EXPECT_NE(Physics2D::overlapPoint({20.0f, 0.0f}), nullptr);
    };
    steps(100);
    EXPECT_THAT(take(), UnorderedElementsAre("Ground collide Crate", "Crate collide Ground"));

    ASSERT_EQ(crateSpy.collisions.size(), 1u);
    const Collision2D& seenByCrate = crateSpy.collisions[0];
    EXPECT_EQ(seenByCrate.collider, ground.getComponent<Collider2D>());
    EXPECT_EQ(seenByCrate.otherCollider, &crateBox);
    EXPECT_EQ(seenByCrate.rigidbody, nullptr);
    EXPECT_EQ(&seenByCrate.gameObject(), &ground);
    EXPECT_NEAR(seenByCrate.normal.x, 0.0f, 1e-4f);
    EXPECT_NEAR(seenByCrate.normal.y, 1.0f, 1e-4f) << "from the other toward this object";
    EXPECT_NEAR(seenByCrate.point.y, 0.5f, 0.05f);
    EXPECT_GT(seenByCrate.relativeVelocity.y, 1.0f) << "the ground rises to meet the falling crate";

    ASSERT_EQ(groundSpy.collisions.size(), 1u);
    const Collision2D& seenByGround = groundSpy.collisions[0];
    EXPECT_EQ(seenByGround.collider, &crateBox);
    EXPECT_EQ(seenByGround.rigidbody, &body);
    EXPECT_EQ(&seenByGround.gameObject(), &crate);
    EXPECT_NEAR(seenByGround.normal.y, -1.0f, 1e-4f);
}

TEST_F(PhysicsTriggers, BodyFarFromTheOriginKeepsItsContactWhileItMoves) {
    // Float noise in world coordinates far out must not look like a changed shape (which would rebuild the
    // fixture and begin the same contact again on every step).
    Physics2D::setGravity({0.0f, -9.81f});
    GameObject& ground = place("Ground", {700.0f, 0.0f});
    BoxCollider2D& floor = addBox(ground, {100.0f, 1.0f});
    floor.friction = 0.0f;
    spy(ground);
    GameObject& sled = place("Sled", {690.0f, 1.5f});
    Rigidbody2D& body = addBody(sled);
    body.constraints = Constraints2D::FreezeRotation;
    GameObject& runner = place("Runner", {690.3f, 1.0f}, 3.0f);
    runner.transform().setParent(&sled.transform());
    BoxCollider2D& skid = addBox(runner, {1.7f, 0.4f});
    skid.friction = 0.0f;
    body.setVelocity({3.0f, 0.0f});
    steps(300);
    EXPECT_GT(sled.transform().position().x, 705.0f);
    EXPECT_THAT(take(), ElementsAre("Ground collide Runner"));
}

TEST_F(PhysicsTriggers, PairsKeptAcrossStepsMatchAFreshSearchEveryStep) {
    Crowd crowd(*this, journal);
    EXPECT_GT(crowd.run(200, [](int) {}), 200) << "the crowd is dense enough to test something";
}

TEST_F(PhysicsTriggers, PairsFollowBodiesSwitchedOffRetypedAndCollidersMovedBetweenBodies) {
    // Which body holds a collider is kept with the collider; every way of changing it must show at once.
    Crowd crowd(*this, journal);
    crowd.addCarriers(4);
    const int reported = crowd.run(240, [&crowd](int step) {
        const std::size_t k = static_cast<std::size_t>(step / 20);
        Rigidbody2D& body = *crowd.bodies[k % crowd.bodies.size()];
        Rigidbody2D& carrier = *crowd.carriers[k % crowd.carriers.size()];
        GameObject& still = *crowd.still[k % crowd.still.size()];
        switch (step % 20) {
            case 0:  // its colliders stand as static ones until it comes back
                body.setEnabled(false);
                break;
            case 5:
                body.setEnabled(true);
                break;
            case 10:  // a still piece rides a moving body, then stands alone again where it is
                still.transform().setParent(&carrier.transform());
                break;
            case 15:
                still.transform().setParent(nullptr);
                body.setBodyType(body.bodyType == BodyType::Static ? BodyType::Kinematic : BodyType::Static);
                break;
            default:
                break;
        }
    });
    EXPECT_GT(reported, 200) << "the crowd is dense enough to test something";
}

TEST_F(PhysicsTriggers, PairsFollowCollidersReshapedRefilteredAndRemade) {
    // The pass keeps what its pair tests read of each collider apart from it: every change that rebuilds
    // or refilters a collider, or takes its fixture away and gives it (or another) one again, must show
    // in the very next step, while the collider's pairs are still kept.
    Crowd crowd(*this, journal);
    const int quiet = Layers::nameToLayer("UI");  // meets none of the crowd's layer
    const int reported = crowd.run(300, [&](int step) {
        const std::size_t k = static_cast<std::size_t>(step / 10);
        Collider2D& c = *crowd.all[(k * 7) % crowd.all.size()];
        Collider2D& d = *crowd.all[(k * 7 + 3) % crowd.all.size()];
        auto reshape = [](Collider2D& collider, float by) {
            if (auto* circle = dynamic_cast<CircleCollider2D*>(&collider)) {
                circle->radius *= by;
            } else {
                static_cast<BoxCollider2D&>(collider).size *= by;
            }
        };
        switch (step % 10) {
            case 0:
                c.isTrigger = !c.isTrigger;
                break;
            case 1:
                reshape(c, 1.6f);
                break;
            case 2:
                c.gameObject().setLayer(quiet);
                break;
            case 3:
                c.gameObject().setLayer(0);
                break;
            case 4:  // both leave; the one that comes back first may take the other's place in the pass
                c.setEnabled(false);
                d.setEnabled(false);
                break;
            case 5:
                d.setEnabled(true);
                break;
            case 6:
                c.setEnabled(true);
                reshape(d, 1.3f);
                break;
            case 7:
                reshape(c, 1.0f / 1.6f);
                reshape(d, 1.0f / 1.3f);
                c.isTrigger = !c.isTrigger;
                break;
            default:
                break;
        }
    });
    EXPECT_GT(reported, 200) << "the crowd is dense enough to test something";
}

}  // namespace
}  // namespace tenacts::testing
