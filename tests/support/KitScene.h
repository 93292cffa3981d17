// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/GripAbility.h"
#include "platform/kit/HorizontalMovementAbility.h"
#include "platform/kit/JumpAbility.h"
#include "platform/kit/PlatformerCharacter.h"
#include "platform/kit/PlayerInput.h"
#include "platform/kit/WallClingAbility.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/GameFixture.h"

namespace tenacts::testing {

/// The kit's character as the levels build it: collider 0.48 × 1.25 with its centre 0.25 above the
/// object's position (so the feet are 0.375 below it), a kinematic body for trigger contacts, the motor,
/// input, health and the four kit abilities, and a "Model" child.
struct KitCharacter {
    GameObject* object = nullptr;
    GameObject* model = nullptr;
    PlatformerCharacter* character = nullptr;
    CharacterMotor* motor = nullptr;
    PlayerInput* input = nullptr;
    CharacterHealth* health = nullptr;
    HorizontalMovementAbility* walk = nullptr;
    JumpAbility* jump = nullptr;
    WallClingAbility* cling = nullptr;
    GripAbility* grip = nullptr;
    BoxCollider2D* collider = nullptr;
    Rigidbody2D* body = nullptr;

    static constexpr Vec2 kColliderSize{0.48f, 1.25f};
    static constexpr Vec2 kColliderOffset{0.0f, 0.25f};
    /// world units from the object's position down to the feet
    static constexpr float kFeetDrop = 0.375f;

    Vec2 position() const { return object->transform().position().xy(); }
    /// The bottom centre of the collider.
    Vec2 feet() const { return {position().x, position().y - kFeetDrop}; }
};

/// A fixture for kit scenes built in code: solids, triggers and the standard character, with the
/// player's buttons pressed through Input. Also for the game's own tests of abilities.
class KitFixture : public GameFixture {
protected:
    void SetUp() override {
        Input::reset();
        PhysicsWorld::of(engine);
    }
    void TearDown() override {
        GameFixture::TearDown();
        Input::reset();
    }

    /// A static box collider with its centre at `center` (world units).
    GameObject& solid(const std::string& name, Vec2 center, Vec2 size, std::string_view layer = "Ground",
                      const std::string& tag = "Ground") {
        GameObject& go = object(name);
        go.setLayer(Layers::nameToLayer(layer));
        go.setTag(tag);
        go.transform().setPosition({center.x, center.y, 0.0f});
        ObjectBatch batch;
        go.addComponent<BoxCollider2D>().size = size;
        return go;
    }
    /// A box given by its left, bottom, right and top edges.
    GameObject& solidEdges(const std::string& name, float left, float bottom, float right, float top,
                           std::string_view layer = "Ground", const std::string& tag = "Ground") {
        return solid(name, {(left + right) * 0.5f, (bottom + top) * 0.5f}, {right - left, top - bottom},
                     layer, tag);
    }
    /// A static trigger box.
    GameObject& trigger(const std::string& name, Vec2 center, Vec2 size, std::string_view layer = "Trigger",
                        const std::string& tag = "Untagged") {
        GameObject& go = object(name);
        go.setLayer(Layers::nameToLayer(layer));
        go.setTag(tag);
        go.transform().setPosition({center.x, center.y, 0.0f});
        ObjectBatch batch;
        auto& box = go.addComponent<BoxCollider2D>();
        box.size = size;
        box.isTrigger = true;
        return go;
    }
    /// Ground whose top is at y = 0 from x = `left` to `right`, made of 1-unit tiles (as tile grids are).
    void tiledFloor(float left, float right, float top = 0.0f) {
        for (float x = left; x < right; x += 1.0f) solidEdges("Tile", x, top - 1.0f, x + 1.0f, top);
    }

    /// The standard character with its feet at `feet`.
    KitCharacter spawnCharacter(Vec2 feet) {
        KitCharacter k;
        GameObject& go = object("Player");
        go.setLayer(Layers::nameToLayer("Player"));
        go.setTag("Player");
        go.transform().setPosition({feet.x, feet.y + KitCharacter::kFeetDrop, 0.0f});
        GameObject& model = object("Model");
        model.transform().setParent(&go.transform(), false);
        {
            ObjectBatch batch;
            k.collider = &go.addComponent<BoxCollider2D>();
            k.collider->size = KitCharacter::kColliderSize;
            k.collider->offset = KitCharacter::kColliderOffset;
            k.body = &go.addComponent<Rigidbody2D>();
            k.body->bodyType = BodyType::Kinematic;
            k.input = &go.addComponent<PlayerInput>();
            k.motor = &go.addComponent<CharacterMotor>();
            k.character = &go.addComponent<PlatformerCharacter>();
            k.character->characterModel = model;
            k.health = &go.addComponent<CharacterHealth>();
            k.walk = &go.addComponent<HorizontalMovementAbility>();
            k.jump = &go.addComponent<JumpAbility>();
            k.cling = &go.addComponent<WallClingAbility>();
            k.grip = &go.addComponent<GripAbility>();
        }
        k.object = &go;
        k.model = &model;
        return k;
    }

    /// Holds or lets go of a button from the next frame on.
    static void hold(Action a, bool down = true) { Input::setHeld(a, down); }
    static void release(Action a) { Input::setHeld(a, false); }
    /// Holds a button for exactly one frame.
    void tap(Action a) {
        hold(a);
        frames(1);
        release(a);
    }
};

}  // namespace tenacts::testing
