#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Layers.h"
#include "support/TestRuntime.h"

namespace physics_test {

inline constexpr int kGround = 8;
inline constexpr int kPlayer = 9;
inline constexpr int kGhost = 10;  // ignores "Ground"
inline constexpr int kSensor = 11;

// Named layers for the tests: "Ground", "Player", "Ghost" (which never touches
// "Ground") and "Sensor".
inline engine::PhysicsSettings TestSettings() {
    engine::PhysicsSettings settings;
    settings.layers.SetName(kGround, "Ground");
    settings.layers.SetName(kPlayer, "Player");
    settings.layers.SetName(kGhost, "Ghost");
    settings.layers.SetName(kSensor, "Sensor");
    settings.layers.SetCollides(kGhost, kGround, false);
    return settings;
}

// A runtime with one scene and a physics world in its frame loop, with helpers
// to build bodies and run the clock.
class PhysicsFixture : public testing::Test {
  protected:
    PhysicsFixture() : world_(TestSettings()) {}

    engine::GameObject& Object(const std::string& name, engine::vec3 position,
                               engine::Transform* parent = nullptr) {
        engine::GameObject& object = t_.Create(name, parent);
        object.transform().SetPosition(position);
        return object;
    }
    // A static ground slab whose top face is at y = 0.
    engine::GameObject& Ground(float halfSize = 20.f) {
        engine::GameObject& ground = Object("Ground", {0.f, -0.5f, 0.f});
        ground.SetLayer(kGround);
        ground.AddComponent<engine::BoxCollider>().SetSize({halfSize * 2.f, 1.f, halfSize * 2.f});
        return ground;
    }
    engine::GameObject& DynamicBox(const std::string& name, engine::vec3 position,
                                   engine::vec3 size = engine::vec3(1.f), float mass = 1.f) {
        engine::GameObject& box = Object(name, position);
        box.AddComponent<engine::Rigidbody>().SetMass(mass);
        box.AddComponent<engine::BoxCollider>().SetSize(size);
        return box;
    }
    engine::GameObject& StaticBox(const std::string& name, engine::vec3 position, engine::vec3 size,
                                  bool trigger = false) {
        engine::GameObject& box = Object(name, position);
        auto& collider = box.AddComponent<engine::BoxCollider>();
        collider.SetSize(size);
        collider.SetIsTrigger(trigger);
        return box;
    }
    static engine::Rigidbody& Body(engine::GameObject& object) {
        return *object.GetComponent<engine::Rigidbody>();
    }
    static engine::Collider& ColliderOf(engine::GameObject& object) {
        return *object.GetComponent<engine::Collider>();
    }

    // Runs the frame loop for `seconds` of game time (fixed steps of 0.02 s inside).
    void Run(float seconds) { t_.Frames(static_cast<int>(seconds * 60.f + 0.5f)); }
    // Exactly one fixed step, outside the frame loop.
    void Step() { world_.Simulate(engine::Time::FixedDeltaTime()); }

    testing_support::TestRuntime t_;
    engine::PhysicsWorld world_;
};

// Counts the contact callbacks its object receives.
class ContactCounter : public engine::Component {
  public:
    int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
    int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
    engine::Collider* lastOther = nullptr;
    engine::Collision lastCollision;
    engine::Collision enterCollision;

    void OnTriggerEnter(engine::Collider& other) override {
        ++triggerEnter;
        lastOther = &other;
    }
    void OnTriggerStay(engine::Collider& other) override {
        ++triggerStay;
        lastOther = &other;
    }
    void OnTriggerExit(engine::Collider& other) override {
        ++triggerExit;
        lastOther = &other;
    }
    void OnCollisionEnter(const engine::Collision& c) override {
        ++collisionEnter;
        lastCollision = c;
        enterCollision = c;
    }
    void OnCollisionStay(const engine::Collision& c) override {
        ++collisionStay;
        lastCollision = c;
    }
    void OnCollisionExit(const engine::Collision& c) override {
        ++collisionExit;
        lastCollision = c;
    }
};

}  // namespace physics_test
