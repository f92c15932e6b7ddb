/*
 * Builds an area from a box collider and checks the walls, floor and ceiling that it makes around
 * itself. MakeArea configures the component before it becomes active, one frame lets it build, and
 * WallsOf collects the resulting children by name. The last test sets and reads the bounds
 * directly, without running a frame.
 */
#include "game/level/LevelBounds.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Transform.h"
#include "support/TestRuntime.h"

namespace game {
namespace {

struct Wall {
    engine::vec3 size;
    engine::vec3 position;
};

// Keeps the order of the children, which the tests rely on when they index walls. Children with
// another name or without a box collider are skipped, and positions are relative to the area.
std::vector<Wall> WallsOf(engine::Transform& area, const std::string& name) {
    std::vector<Wall> walls;
    for (int i = 0; i < area.ChildCount(); ++i) {
        engine::Transform& child = area.GetChild(i);
        if (child.gameObject().Name() != name) continue;
        auto* box = child.gameObject().GetComponent<engine::BoxCollider>();
        if (box) walls.push_back({box->Size(), child.LocalPosition()});
    }
    return walls;
}

class LevelBoundsTest : public ::testing::Test {
  protected:
    LevelBounds& MakeArea(bool floor, bool ceiling) {
        auto& area = t.Create("Area");
        // Inactive until the collider size, thickness and flags are set, so the component starts
        // with its final values.
        area.SetActive(false);
        area.AddComponent<engine::BoxCollider>().SetSize({10.f, 4.f, 20.f});
        auto& bounds = area.AddComponent<LevelBounds>();
        bounds.thickness = 1.f;
        bounds.makeFloor = floor;
        bounds.makeCeil = ceiling;
        area.SetActive(true);
        return bounds;
    }

    testing_support::TestRuntime t;
};

TEST_F(LevelBoundsTest, SideWallsStandAroundTheBox) {
    LevelBounds& bounds = MakeArea(false, false);
    t.Frame();

    const auto walls = WallsOf(bounds.transform(), "Wall");
    ASSERT_EQ(walls.size(), 4u);
    // Walls stand outside the box, their centres half a thickness beyond its faces: 20 / 2 + 0.5 =
    // 10.5 along z and 10 / 2 + 0.5 = 5.5 along x. The z pair comes first.
    EXPECT_EQ(walls[0].size, engine::vec3(10.f, 4.f, 1.f));
    EXPECT_EQ(walls[0].position, engine::vec3(0.f, 0.f, 10.5f));
    EXPECT_EQ(walls[1].position, engine::vec3(0.f, 0.f, -10.5f));
    EXPECT_EQ(walls[2].size, engine::vec3(1.f, 4.f, 20.f));
    EXPECT_EQ(walls[2].position, engine::vec3(-5.5f, 0.f, 0.f));
    EXPECT_EQ(walls[3].position, engine::vec3(5.5f, 0.f, 0.f));
    EXPECT_TRUE(bounds.BoundsCollider().IsTrigger());
    EXPECT_EQ(bounds.Floor(), nullptr);
}

TEST_F(LevelBoundsTest, FloorAndCeilingCloseTheBox) {
    LevelBounds& bounds = MakeArea(true, true);
    t.Frame();

    const auto floors = WallsOf(bounds.transform(), "Floor");
    ASSERT_EQ(floors.size(), 1u);
    EXPECT_EQ(floors[0].size, engine::vec3(10.f, 1.f, 20.f));
    // Half the height of 4 plus half the thickness puts the floor's centre at -2.5; the ceiling
    // mirrors it at 2.5.
    EXPECT_EQ(floors[0].position, engine::vec3(0.f, -2.5f, 0.f));
    ASSERT_NE(bounds.Floor(), nullptr);
    const auto walls = WallsOf(bounds.transform(), "Wall");
    // The ceiling is also named "Wall" and is added after the four sides, so it is found at index
    // 4.
    ASSERT_EQ(walls.size(), 5u);
    EXPECT_EQ(walls[4].position, engine::vec3(0.f, 2.5f, 0.f));
    EXPECT_FALSE(bounds.Floor()->IsTrigger());
}

TEST_F(LevelBoundsTest, BoundsRoundTripThroughTheCollider) {
    LevelBounds& bounds = MakeArea(false, false);
    bounds.transform().SetPosition({2.f, 0.f, 5.f});

    // The bounds are in world space: with the object at (2, 0, 5), this centre lies at (0, 1, 4)
    // relative to it.
    bounds.SetBounds(engine::Bounds::FromCenterSize({2.f, 1.f, 9.f}, {4.f, 2.f, 6.f}));

    EXPECT_EQ(bounds.GetBounds().Center(), engine::vec3(2.f, 1.f, 9.f));
    EXPECT_EQ(bounds.GetBounds().Size(), engine::vec3(4.f, 2.f, 6.f));
    for (int i = 0; i < 20; ++i) {
        const engine::vec3 p = bounds.RandomPosition();
        EXPECT_LE(std::abs(p.x - 2.f), 2.f);
        // The allowed range is half the size, 6 / 2 = 3, around the object's z of 5 and not around
        // the bounds' centre at 9.
        EXPECT_LE(std::abs(p.z - 5.f), 3.f);
    }
}

}  // namespace
}  // namespace game
