// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/GameFixture.h"

namespace tenacts::testing {

/// Writes every trigger and collision message its object receives into a shared journal, as
/// "<label> enter <other object>", "... stay ...", "... exit ...", "... collide ...". Optional hooks let a
/// test act from inside a handler.
class PhysicsJournal : public Component {
public:
    PhysicsJournal(std::vector<std::string>& journal, std::string label)
        : journal_(journal), label_(std::move(label)) {}

    void onTriggerEnter(Collider2D& other) override {
        note("enter", other);
        if (onEnter) onEnter(other);
    }
    void onTriggerStay(Collider2D& other) override { note("stay", other); }
    void onTriggerExit(Collider2D& other) override { note("exit", other); }
    void onCollisionBegin(const Collision2D& collision) override {
        note("collide", *collision.collider);
        collisions.push_back(collision);
        if (onCollide) onCollide(collision);
    }

    std::function<void(Collider2D&)> onEnter;
    std::function<void(const Collision2D&)> onCollide;
    std::vector<Collision2D> collisions;
    std::vector<float> deltaTimes;  // Time::deltaTime() seen in each message

private:
    void note(const char* what, const Collider2D& other) {
        journal_.push_back(label_ + " " + what + " " + other.gameObject().name());
        deltaTimes.push_back(Time::deltaTime());
    }
    std::vector<std::string>& journal_;
    std::string label_;
};

/// A fresh engine per test whose frames are one physics step each (0.02 s), with helpers to place pieces.
class PhysicsFixture : public GameFixture {
protected:
    static constexpr float kStep = 0.02f;

    /// Runs `count` frames of exactly one physics step each.
    void steps(int count) { frames(count, kStep); }

    GameObject& place(std::string name, Vec2 at, float angleDegrees = 0.0f) {
        GameObject& go = object(std::move(name));
        go.transform().setPosition(Vec3(at));
        go.transform().setRotation(Quat::fromZ(angleDegrees));
        return go;
    }
    BoxCollider2D& addBox(GameObject& go, Vec2 size = {1.0f, 1.0f}, bool trigger = false) {
        // Fields first: the collider enters the world as it is added. Made as the game makes them, so that
        // their objects know which messages they hear.
        auto box = Component::make<BoxCollider2D>();
        box->size = size;
        box->isTrigger = trigger;
        return static_cast<BoxCollider2D&>(go.addComponent(std::move(box)));
    }
    CircleCollider2D& addCircle(GameObject& go, float radius = 0.5f, bool trigger = false) {
        auto circle = Component::make<CircleCollider2D>();
        circle->radius = radius;
        circle->isTrigger = trigger;
        return static_cast<CircleCollider2D&>(go.addComponent(std::move(circle)));
    }
    Rigidbody2D& addBody(GameObject& go, BodyType type = BodyType::Dynamic, float gravityScale = 1.0f) {
        auto body = Component::make<Rigidbody2D>();
        body->bodyType = type;
        body->gravityScale = gravityScale;
        return static_cast<Rigidbody2D&>(go.addComponent(std::move(body)));
    }
    PhysicsJournal& spy(GameObject& go, std::string label = "") {
        return go.addComponent<PhysicsJournal>(journal, label.empty() ? go.name() : std::move(label));
    }
    std::vector<std::string> take() { return std::exchange(journal, {}); }

    PhysicsWorld& world() { return PhysicsWorld::of(engine); }

    std::vector<std::string> journal;
};

}  // namespace tenacts::testing
