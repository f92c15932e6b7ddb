// A steady frame of the game allocates nothing on the heap: the main menu standing, and a run in
// play with the runner standing at the start while the guards keep watch. Frames are counted
// through the allocation counter the frame benchmarks use, which replaces operator new for this
// program; headless frames are deterministic, so a count is the same on every run.
#include <gtest/gtest.h>

#include "bench/AllocationCounter.h"

#include <cstdint>
#include <string>

#include "game/publisher/sdk/ConsentPrompt.h"
#include "game/screens/GameplayScreenController.h"
#include "game/screens/MainScreenController.h"
#include "scenario/ScenarioSupport.h"

namespace scenario {
namespace {

struct SteadyCase {
    const char* name;
    bool play;  // in a run, else on the main menu
};

class SteadyFrameAllocation : public ::testing::TestWithParam<SteadyCase> {
  protected:
    TestDirectory directory;
};

TEST_P(SteadyFrameAllocation, MakesNoHeapAllocation) {
    const SteadyCase& c = GetParam();
    GameSession session(directory / "data", OverContent(ContentWithOnlyLevel(directory.Path(), "Level 1")));
    auto& menu = Screen<game::MainScreenController>(session);
    ASSERT_TRUE(session.RunUntilShown(menu));
    if (auto* consent = session.Sdk().ShownConsentPrompt()) consent->Answer(true);
    if (c.play) {
        menu.OnPlayClicked();
        ASSERT_TRUE(session.RunUntilShown(Screen<game::GameplayScreenController>(session)));
    }
    session.Frames(60);  // whatever the screen or the run does once has been done
    for (int frame = 0; frame < 120; ++frame) {
        const uint64_t before = bench::Allocations();
        session.Frame();
        ASSERT_EQ(bench::Allocations() - before, 0u)
            << c.name << ": frame " << frame << " of the steady stretch";
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, SteadyFrameAllocation,
                         ::testing::Values(SteadyCase{"MainMenu", false},
                                           SteadyCase{"InPlayStandingAtTheStart", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scenario
