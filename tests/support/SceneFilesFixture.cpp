// SPDX-License-Identifier: MIT
#include "support/SceneFilesFixture.h"

namespace tenacts::testing {

// Fills a registry with the components that scene tests name in their JSON, tying each text name
// to a C++ member through a member pointer. The enum and the row type are registered beside the
// components because Probe has fields of both. SceneFilesFixture::SetUp runs this on its own
// registry before it builds the library on it.
void registerSceneTestComponents(ComponentRegistry& r, bool withCollider) {
    r.addEnum<Mood>({{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
    r.addRecord<SoundRow>("SoundRow")
        .field("name", &SoundRow::name)
        .field("volume", &SoundRow::volume)
        .field("clip", &SoundRow::clip)
        .field("source", &SoundRow::source);
    if (withCollider)
        r.add<TestBox>("BoxCollider2D").field("size", &TestBox::size).field("friction", &TestBox::friction);
    // With TestBox left out, this is the one TestShape registered here that can fill Probe's shape
    // link.
    r.add<TestCircle>("TestCircle");
    // Ping is registered on Probe too, so the operation name alone does not identify the
    // component.
    r.add<Marker>("Marker").operation("Ping", &Marker::Ping);
    r.add<Bouncer>("Bouncer")
        .requiredField("JumpForce", &Bouncer::JumpForce)
        .field("JumpDelay", &Bouncer::JumpDelay);
    // Unlike the plain fields, power goes through its setter, so powerSets counts the writes.
    r.add<Probe>("Probe")
        .field("flag", &Probe::flag)
        .field("count", &Probe::count)
        .field("speed", &Probe::speed)
        .field("label", &Probe::label)
        .field("mood", &Probe::mood)
        .field("offset", &Probe::offset)
        .field("point", &Probe::point)
        .field("tint", &Probe::tint)
        .field("turn", &Probe::turn)
        .field("mask", &Probe::mask)
        .field("target", &Probe::target)
        .field("anchor", &Probe::anchor)
        .field("peer", &Probe::peer)
        .field("shape", &Probe::shape)
        .field("spawn", &Probe::spawn)
        .field("clip", &Probe::clip)
        .field("weights", &Probe::weights)
        .field("switches", &Probe::switches)
        .field("waypoints", &Probe::waypoints)
        .sceneField("scenes", &Probe::scenes)
        .field("sounds", &Probe::sounds)
        .field("main", &Probe::main)
        .field("onHit", &Probe::onHit)
        .property("power", &Probe::power, &Probe::setPower)
        .operation("Ping", &Probe::Ping)
        .operation("SetFlag", &Probe::SetFlag)
        .operation("SetCount", &Probe::SetCount)
        .operation("SetSpeed", &Probe::SetSpeed)
        .operation("SetLabel", &Probe::SetLabel)
        .operation("Say", &Probe::Say)
        .sceneOperation("Go", &Probe::Go);
}

}  // namespace tenacts::testing
