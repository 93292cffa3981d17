// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/kit/PlatformerCharacter.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/LevelplayFixture.h"

namespace tenacts::testing {

/// Level scenes built in code for the level objects: the standard play scene (sounds, banners, level values)
/// plus the test's own pieces, with physics, and bodies and boxes placed by their centres.
class ObjectsFixture : public LevelplayFixture {
protected:
    /// One frame per physics step, so that counts of steps read as counts of frames.
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        LevelplayFixture::SetUp();
        PhysicsWorld::of(engine);
    }

    /// Loads the play scene `name` with what `build` adds to it.
    PlayScene& level(std::function<void()> build, const std::string& name = "mission 1") {
        PlaySetup setup;
        setup.extra = [build = std::move(build)](PlayScene&) { build(); };
        return play(name, setup);
    }

    /// A box collider (world units) on a new object, optionally a trigger and optionally on a body.
    static GameObject& box(const std::string& name, Vec2 center, Vec2 size, bool isTrigger,
                           const std::string& tag = "Untagged", std::string_view layer = "Default") {
        GameObject& go = GameObject::create(name);
        go.setTag(tag);
        go.setLayer(Layers::nameToLayer(layer));
        go.transform().setPosition({center.x, center.y, 0.0f});
        auto& collider = go.addComponent<BoxCollider2D>();
        collider.size = size;
        collider.isTrigger = isTrigger;
        return go;
    }
    /// The character as level objects see it: a solid 1 × 1 box tagged "Player" on a kinematic body.
    static GameObject& player(Vec2 center, const std::string& tag = "Player") {
        GameObject& go = box("Player", center, {1.0f, 1.0f}, false, tag, "Player");
        go.addComponent<Rigidbody2D>().bodyType = BodyType::Kinematic;
        return go;
    }
    /// Puts an object's centre at `center` (bodies follow at the next physics step).
    static void place(GameObject& go, Vec2 center) { go.transform().setPosition({center.x, center.y, 0.0f}); }
    /// A child object of `parent`, hidden when `active` is false.
    static GameObject& child(GameObject& parent, const std::string& name, bool active = true) {
        GameObject& go = GameObject::create(name);
        go.transform().setParent(&parent.transform(), false);
        go.setActive(active);
        return go;
    }

    /// The kit's revival at the last checkpoint, as the level manager raises it after a death.
    static void revive() { PlatformerCharacter::revivedEvent.raise(); }

    /// Active objects with that name, for counting copies.
    int countActive(const std::string& name) const {
        int n = 0;
        for (const auto& o : engine.objects()) {
            n += (o && o->name() == name && o->activeInHierarchy() && !o->isDestroying()) ? 1 : 0;
        }
        return n;
    }
};

}  // namespace tenacts::testing
