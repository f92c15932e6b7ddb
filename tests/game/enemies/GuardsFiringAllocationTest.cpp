// Guards firing at the player make no heap allocation, frame after frame: the bullets they fire and
// the impacts those leave come from the level's pools, filled as the guards' guns were set up.
// Counted through the allocation counter the frame benchmarks use, which replaces operator new for
// this program; the frames are stepped at a fixed delta, so a count is the same on every run.
#include <gtest/gtest.h>

#include "bench/AllocationCounter.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "game/enemies/EnemyWorld.h"

namespace {

struct GuardsFiringAllocation : enemies_testing::EnemyWorld {};

TEST_F(GuardsFiringAllocation, AFrameOfGuardsShootingAtThePlayerMakesNoHeapAllocation) {
    EnemyWorld& world = *this;
    // What the stand-in player notes of each shot is room made up front: the player is not under test.
    world.player->shots.reserve(4096);
    const engine::vec3 centre = world.player->transform().Position();
    constexpr int kGuards = 6;
    std::vector<game::ComputerPlayerController*> guards;
    for (int i = 0; i < kGuards; ++i) {
        const float yaw = 360.f * static_cast<float>(i) / kGuards;
        const float radians = glm::radians(yaw);
        guards.push_back(&world.Gunman(centre + engine::vec3(std::sin(radians), 0.f, std::cos(radians)) * 6.f,
                                       yaw + 180.f));
    }
    world.Frames(2);  // the guards are set up before they take control
    for (game::ComputerPlayerController* guard : guards) guard->SetControl(true);
    world.Seconds(4.f);  // stand up, lock on and open fire; everything done once has been done
    const size_t shotsBefore = world.player->shots.size();
    ASSERT_GT(shotsBefore, 0u) << "the guards are firing";

    for (int frame = 0; frame < 240; ++frame) {
        const uint64_t before = bench::Allocations();
        world.t.Frame();
        ASSERT_EQ(bench::Allocations() - before, 0u) << "frame " << frame << " of the firing stretch";
    }
    EXPECT_GE(world.player->shots.size() - shotsBefore, static_cast<size_t>(kGuards))
        << "every guard kept firing through the stretch";
    for (game::ComputerPlayerController* guard : guards) EXPECT_FALSE(guard->IsDead());
}

}  // namespace
