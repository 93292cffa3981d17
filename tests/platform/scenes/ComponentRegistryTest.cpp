// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/scenes/ComponentRegistry.h"

namespace tenacts {
namespace {

// Checks that look-ups by C++ type give the latest registration for components, enums, records and
// asset kinds. The small types here exist only to be registered. A single registry lives through
// the whole test and each step builds on the registrations before it, so the order of the steps
// matters.
enum class Gear { Low, High };

struct Row {
    int size = 0;
};

class Crank : public Component {
public:
    int turns = 0;
    Gear gear = Gear::Low;
};

class Spring : public Component {};

class Ore : public Object {};

// The registry keeps what it found for a type; every registration that changes the answer must reach
// the next look-up, including a type asked about before it was registered.
TEST(ComponentRegistry, LookUpsFollowEveryRegistration) {
    ComponentRegistry registry;
    Crank crank;
    Spring spring;
    EXPECT_EQ(registry.typeOf(crank), nullptr);
    EXPECT_EQ(registry.typeOf(spring), nullptr);
    EXPECT_EQ(registry.enumType(typeid(Gear)), nullptr);
    EXPECT_EQ(registry.record(typeid(Row)), nullptr);
    EXPECT_EQ(registry.assetKind(typeid(Ore)), nullptr);

    registry.add<Crank>("Crank").field("turns", &Crank::turns);
    ASSERT_NE(registry.typeOf(crank), nullptr);
    // The look-ups by type and by name must return the same description object, not equal copies.
    EXPECT_EQ(registry.typeOf(crank), registry.find("Crank").get());
    EXPECT_EQ(registry.typeOf(crank)->fields.size(), 1u);
    // Adding one component type must not make another one known.
    EXPECT_EQ(registry.typeOf(spring), nullptr);

    // Registered again: the new description answers.
    registry.add<Crank>("Crank").field("turns", &Crank::turns).field("gear", &Crank::gear);
    // Both sides are looked up afresh; no description pointer is kept across a registration.
    EXPECT_EQ(registry.typeOf(crank), registry.find("Crank").get());
    EXPECT_EQ(registry.typeOf(crank)->fields.size(), 2u);
    // Under another name.
    registry.add<Crank>("Handle");
    EXPECT_EQ(registry.typeOf(crank)->name, "Handle");
    EXPECT_EQ(registry.find("Handle").get(), registry.typeOf(crank));
    ASSERT_NE(registry.find("Crank"), nullptr);  // the old name keeps its description
    // "Handle" was registered without fields, so finding 2 here shows that the older description
    // was not overwritten.
    EXPECT_EQ(registry.find("Crank")->fields.size(), 2u);
    registry.add<Spring>("Spring");
    EXPECT_EQ(registry.typeOf(spring)->name, "Spring");

    registry.addEnum<Gear>({{"Low", Gear::Low}});
    ASSERT_NE(registry.enumType(typeid(Gear)), nullptr);
    EXPECT_EQ(registry.enumType(typeid(Gear))->values.size(), 1u);
    registry.addEnum<Gear>({{"Low", Gear::Low}, {"High", Gear::High}});
    // A new registration replaces the list of values: appending to the old one would give 1 + 2 =
    // 3.
    EXPECT_EQ(registry.enumType(typeid(Gear))->values.size(), 2u);

    registry.addRecord<Row>("Row");
    ASSERT_NE(registry.record(typeid(Row)), nullptr);
    EXPECT_EQ(registry.record(typeid(Row))->name, "Row");
    registry.addRecord<Row>("Line").field("size", &Row::size);
    // Unlike the first registration, this one has another name and a field, and both must show.
    EXPECT_EQ(registry.record(typeid(Row))->name, "Line");
    EXPECT_EQ(registry.record(typeid(Row))->fields.size(), 1u);

    // Null is enough for the second argument, as only the kind's name is read here.
    registry.addAssetKind<Ore>("ore", nullptr);
    ASSERT_NE(registry.assetKind(typeid(Ore)), nullptr);
    EXPECT_EQ(registry.assetKind(typeid(Ore))->name, "ore");
    registry.addAssetKind<Ore>("rock", nullptr);
    EXPECT_EQ(registry.assetKind(typeid(Ore))->name, "rock");
}

}  // namespace
}  // namespace tenacts
