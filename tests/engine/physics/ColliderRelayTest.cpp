/*
 * Drops a box through a trigger and onto a solid floor and checks that a ColliderRelay on the
 * resting object passes the physics callbacks on as events. Subscribers are attached before the
 * falling box is created, so they see the contact from its start. Changes are recorded in order,
 * true for begin and false for end, while stay events are only counted.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/ColliderRelay.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "support/TestRuntime.h"

namespace {

using engine::vec3;

class ColliderRelayTest : public testing::Test {
  protected:
    engine::GameObject& Box(const char* name, vec3 position, vec3 size, bool dynamic, bool trigger = false) {
        engine::GameObject& box = t_.Create(name);
        box.transform().SetPosition(position);
        if (dynamic) box.AddComponent<engine::Rigidbody>();
        auto& collider = box.AddComponent<engine::BoxCollider>();
        collider.SetSize(size);
        collider.SetIsTrigger(trigger);
        return box;
    }
    // Takes 60 frames to the second and cuts off fractions: 0.1 gives 6 frames.
    void Run(float seconds) { t_.Frames(static_cast<int>(seconds * 60.f)); }

    testing_support::TestRuntime t_;
    // Declared after the runtime, so it is created later and destroyed first.
    engine::PhysicsWorld world_;
};

TEST_F(ColliderRelayTest, RelaysTriggerEnterStayAndExit) {
    engine::GameObject& volume = Box("Volume", {0.f, 0.f, 0.f}, vec3(1.f), false, true);
    auto& relay = volume.AddComponent<engine::ColliderRelay>();
    std::vector<bool> changes;
    engine::Collider* entered = nullptr;
    int stays = 0;
    relay.Trigger.Subscribe([&](engine::Collider& other, bool enter) {
        changes.push_back(enter);
        entered = &other;
    });
    relay.TriggerStay.Subscribe([&](engine::Collider&) { ++stays; });
    // With no floor below, the ball falls right through the volume, which gives one enter and one
    // exit.
    engine::GameObject& ball = Box("Ball", {0.f, 2.f, 0.f}, vec3(0.3f), true);
    Run(2.f);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_EQ(entered, ball.GetComponent<engine::Collider>());
    EXPECT_GT(stays, 0);
}

TEST_F(ColliderRelayTest, RelaysCollisionBeginStayAndEnd) {
    engine::GameObject& ground = Box("Ground", {0.f, -0.5f, 0.f}, {10.f, 1.f, 10.f}, false);
    auto& relay = ground.AddComponent<engine::ColliderRelay>();
    std::vector<bool> changes;
    int stays = 0;
    engine::Rigidbody* other = nullptr;
    relay.Collision.Subscribe([&](const engine::Collision& c, bool begin) {
        changes.push_back(begin);
        other = c.rigidbody;
    });
    relay.CollisionStay.Subscribe([&](const engine::Collision&) { ++stays; });
    engine::GameObject& crate = Box("Crate", {0.f, 1.f, 0.f}, vec3(1.f), true);
    Run(1.f);
    // The crate is at rest on the floor, so there must be one begin and no end yet.
    EXPECT_EQ(changes, (std::vector<bool>{true}));
    EXPECT_EQ(other, crate.GetComponent<engine::Rigidbody>());
    EXPECT_GT(stays, 10);
    // Lifting the crate breaks the contact. Six frames are too few to fall back from y = 5, so no
    // second begin follows.
    crate.GetComponent<engine::Rigidbody>()->SetPosition({0.f, 5.f, 0.f});
    Run(0.1f);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

}  // namespace
