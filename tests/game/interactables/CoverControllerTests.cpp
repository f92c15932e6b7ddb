/*
 * Checks where a cover lets a player break out, when it asks for the transformed joystick, how it
 * finds its rigidbody and how it reports a missing box. Covers are assembled inactive, injected
 * from the container and then activated, so what they depend on is in place when they wake.
 * Settings that a case needs are written before its cover is created.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/interactables/CoverController.h"
#include "game/shared/Settings.h"
#include "support/TestRuntime.h"

namespace {

using engine::vec3;

class CoverControllerTest : public testing::Test {
  protected:
    // The constructor body runs after all members are constructed, so settings_ can be bound even
    // though it is declared after the container.
    CoverControllerTest() { container_.BindInstance(settings_); }

    // A cover of 4 x 2 x 1 whose box sits 0.5 above and 0.2 in front of its origin.
    game::CoverController& Cover(vec3 position, float yaw) {
        engine::GameObject& object = t_.Create("Cover");
        // Switched off before any component is added, so the controller does not wake until the
        // box has its size and the injection is done.
        object.SetActive(false);
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles({0.f, yaw, 0.f});
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetCenter({0.f, 0.5f, 0.2f});
        box.SetSize({4.f, 2.f, 1.f});
        auto& cover = object.AddComponent<game::CoverController>();
        container_.InjectGameObject(object);
        object.SetActive(true);
        return cover;
    }

    testing_support::TestRuntime t_;
    engine::PhysicsWorld world_;
    engine::Container container_{nullptr, &t_.scene};
    game::Settings settings_;
};

void ExpectNear(const vec3& actual, const vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(CoverControllerTest, BreakOutPositionsLieJustPastEitherEndOfTheBox) {
    struct Case {
        float yaw;
        vec3 offset;
        vec3 right;
        vec3 left;
    };
    // The cover stands at (10, 0, 20). Its box runs 2 either side of the centre along local x; the
    // offset's z moves the points off the centre plane, its x further out past the ends, its y
    // is not used.
    const Case cases[] = {
        {0.f, {0.f, 0.f, 0.f}, {12.f, 0.5f, 20.2f}, {8.f, 0.5f, 20.2f}},
        {0.f, {0.5f, 3.f, -0.8f}, {12.5f, 0.5f, 19.4f}, {7.5f, 0.5f, 19.4f}},
        // Facing back down the level: local x is the world's -x, local z the world's -z.
        {180.f, {0.5f, 0.f, -0.8f}, {7.5f, 0.5f, 20.6f}, {12.5f, 0.5f, 20.6f}},
        {90.f, {0.f, 0.f, -0.8f}, {9.4f, 0.5f, 18.f}, {9.4f, 0.5f, 22.f}},
    };
    // In the second case half the box width plus the offset's x is 2 + 0.5, giving x = 12.5 and
    // 7.5; z is 20 + 0.2 - 0.8 = 19.4. At yaw 90 local z points along world x, so -0.6 gives x =
    // 9.4, while the ends lie along world z with the right one at 20 - 2 = 18.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << " offset " << c.offset.x << "," << c.offset.z);
        settings_.coverBreakOutPositionOffset = c.offset;
        game::CoverController& cover = Cover({10.f, 0.f, 20.f}, c.yaw);
        // Half the box width alone, even in the cases whose offset adds a further 0.5 along x.
        EXPECT_FLOAT_EQ(cover.BreakOutXOffset(), 2.f);
        ExpectNear(cover.BaseBreakOutPosition(), {0.f, 0.5f, 0.2f + c.offset.z});
        ExpectNear(cover.BreakOutPositionRight(), c.right);
        ExpectNear(cover.BreakOutPositionLeft(), c.left);
    }
}

TEST_F(CoverControllerTest, BreakOutsUseTheCoversAxesWhenTurnedAwayFromTheCamera) {
    struct Case {
        float yaw;
        bool authored;
        bool expected;
    };
    // The angle is measured from a yaw of 180: 131 and 229 are 49 degrees away and give false, 129
    // and 231 are 51 away and give true. The authored flag gives true even at 180 itself.
    settings_.coverMaxAngleUntilForcedTransformJoystick = 50.f;
    const Case cases[] = {
        {180.f, false, false}, {131.f, false, false}, {229.f, false, false}, {129.f, false, true},
        {231.f, false, true},  {0.f, false, true},    {90.f, false, true},   {180.f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << (c.authored ? " (authored)" : ""));
        game::CoverController& cover = Cover({0.f, 0.f, 0.f}, c.yaw);
        cover.useTransformedJoystickForBreakOut = c.authored;
        EXPECT_EQ(cover.UseTransformedJoystickForBreakOut(), c.expected);
    }
}

TEST_F(CoverControllerTest, MovableCoverMovesWithTheBodyAboveItsVolume) {
    engine::GameObject& crate = t_.Create("Crate");
    crate.SetActive(false);
    auto& body = crate.AddComponent<engine::Rigidbody>();
    engine::GameObject& volume = t_.Create("Volume", &crate.transform());
    volume.AddComponent<engine::BoxCollider>();
    auto& cover = volume.AddComponent<game::CoverController>();
    cover.movable = true;
    container_.InjectGameObject(crate);
    crate.SetActive(true);
    EXPECT_TRUE(cover.Movable());
    // The body sits on the parent, so the lookup has to climb from the volume's own object.
    EXPECT_EQ(cover.AttachedRigidbody(), &body);
    EXPECT_TRUE(cover.Collider().IsTrigger());
}

TEST_F(CoverControllerTest, CoverWithoutABoxIsReportedByNameAndTakesNoPlayer) {
    engine::GameObject& object = t_.Create("Broken Cover");
    object.SetActive(false);
    object.AddComponent<game::CoverController>();
    container_.InjectGameObject(object);
    std::vector<std::string> errors;
    const bool logWasOn = engine::Log::Enabled();
    engine::Log::SetEnabled(true);
    // The sink holds a reference to the local vector, so it is replaced right after the activation
    // and before the ASSERT below, whose early return would otherwise leave it pointing at a dead
    // object.
    engine::Log::SetSink([&errors](engine::Log::Level level, const std::string& line) {
        if (level == engine::Log::Level::Error) errors.push_back(line);
    });
    object.SetActive(true);
    engine::Log::SetSink({});
    engine::Log::SetEnabled(logWasOn);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("[CoverController]"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("'Broken Cover'"), std::string::npos) << errors[0];
    EXPECT_THROW(object.GetComponent<game::CoverController>()->Collider(), std::logic_error);
}

}  // namespace
