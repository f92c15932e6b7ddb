/*
 * Spawns a gunman through EnemyWorld and reads back the line his view cone draws, first its shape,
 * then its colour and whether it stays enabled. The helpers find the cone below the guard's object
 * and hand out its line, so both tests look at the live component. Guards are spawned facing +Z,
 * so the sign of the player's z decides whether he can be seen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "EnemyWorld.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/enemies/ComputerViewConeView.h"

namespace enemies_testing {
namespace {

struct ViewConeTest : EnemyWorld {
    static game::ComputerViewConeView& ConeOf(game::ComputerPlayerController& guard) {
        // Throws because gtest's ASSERT macros need a function returning void, and this one
        // returns a reference.
        auto* cone = guard.gameObject().GetComponentInChildren<game::ComputerViewConeView>(true);
        if (!cone) throw std::runtime_error("the guard has no view cone");
        return *cone;
    }
    static engine::LineRenderer& LineOf(game::ComputerPlayerController& guard) { return *ConeOf(guard).line; }
    static void ExpectColor(const engine::Color& actual, const engine::Color& expected, const char* what) {
        EXPECT_NEAR(glm::distance(actual, expected), 0.f, 0.02f) << what;
    }
};

TEST_F(ViewConeTest, TheFanLiesOnTheGroundAsWideAsTheViewAndAsLongAsTheSight) {
    player->transform().SetPosition({0.f, 0.f, -8.f});
    auto& guard = Gunman({0.f, 0.f, 0.f});
    Frames(2);
    const engine::LineRenderer& line = LineOf(guard);
    EXPECT_TRUE(line.flat);
    ASSERT_EQ(line.PositionCount(), 2);
    EXPECT_NEAR(line.GetPosition(1).z - line.GetPosition(0).z, gameSettings.computerSightDistance, 1e-4f);
    EXPECT_FLOAT_EQ(line.startWidth, 0.f) << "the fan starts at the guard";
    const float halfAngle = glm::radians(gameSettings.computerConeAngle);
    // The configured angle is measured from the centre line, so with 12 m and 45 degrees the far
    // edge is 2 * 12 * tan(45) = 24 m wide.
    EXPECT_NEAR(line.endWidth, 2.f * gameSettings.computerSightDistance * std::tan(halfAngle), 1e-3f);
    EXPECT_FLOAT_EQ(line.endColor.a, 0.f) << "soft: it fades out toward its far edge";
}

TEST_F(ViewConeTest, TurnsToTheAlertColourWhileTheGuardSeesTheRunnerAndGoesWhenHeIsDown) {
    player->transform().SetPosition({0.f, 0.f, -8.f});
    auto& guard = Gunman({0.f, 0.f, 0.f});
    Frames(2);
    guard.SetControl(true);
    game::ComputerViewConeView& cone = ConeOf(guard);
    Seconds(0.5f);
    EXPECT_FALSE(cone.IsAlert()) << "the runner is behind him";
    ExpectColor(LineOf(guard).startColor, cone.calmColor, "calm while he sees nobody");

    player->transform().SetPosition({0.f, 0.f, 6.f});
    // FramesUntil returns -1 on timeout, so any result from 0 up means he was seen within 60
    // frames, one second.
    ASSERT_GE(FramesUntil([&] { return cone.IsAlert(); }, 60), 0) << "the cone never noticed him being seen";
    Seconds(0.5f);
    ExpectColor(LineOf(guard).startColor, cone.alertColor, "alert while he has the runner in sight");

    guard.Die();
    Frames(2);
    EXPECT_FALSE(LineOf(guard).Enabled()) << "a knocked-out guard watches nothing";
}

}  // namespace
}  // namespace enemies_testing
