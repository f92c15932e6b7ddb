/*
 * Builds a trail of footprint sprites, steps time at 60 frames a second and reads each sprite's
 * alpha to follow the animation. Trail assembles and injects the view, TogglePlay starts or stops
 * it, and Seconds moves the clock. The expected values follow from the timings noted beside the
 * settings: print n starts to appear at n * 0.5 s and is fully lit 0.2 s later.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/async/TweenRunner.h"
#include "engine/di/Container.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/feedback/FootstepsView.h"
#include "game/shared/Settings.h"
#include "support/TestRuntime.h"

using game::FootstepsView;

namespace {

// The tutorial's trail: footprints below the view, injected with the tuning.
struct TrailWorld : testing::Test {
    testing_support::TestRuntime t;
    engine::TweenRunner tweens{t.runtime};
    // Declared after the runtime because it takes the address of the runtime's scene, and members
    // are built in declaration order.
    engine::Container container{nullptr, &t.scene};
    game::Settings settings;  // appear 0.2, stay 0.3, disappear 0.6, interval 0.5, trace 0.1

    TrailWorld() { container.BindInstance(settings); }

    // Footprints named by their z, placed in the given order.
    FootstepsView& Trail(const std::vector<float>& zs) {
        engine::GameObject& root = t.Create("Footsteps");
        // Kept inactive until the prints exist and the settings are injected, so the view does not
        // wake up half built.
        root.SetActive(false);
        for (size_t i = 0; i < zs.size(); ++i) {
            engine::GameObject& print = t.Create("Print " + std::to_string(i), &root.transform());
            print.transform().SetPosition({0.f, 0.f, zs[i]});
            print.AddComponent<engine::SpriteRenderer>().color = {1.f, 0.f, 0.f, 1.f};
        }
        auto& view = root.AddComponent<FootstepsView>();
        container.InjectGameObject(root);
        root.SetActive(true);
        return view;
    }
    static float Alpha(const FootstepsView& view, size_t index) { return view.Footsteps()[index]->color.a; }
    // Adding a half rounds to the nearest frame: 0.25 s gives 15 frames, 0.45 s gives 27.
    void Seconds(float seconds) { t.Frames(static_cast<int>(seconds * 60.f + 0.5f)); }
};

}  // namespace

TEST_F(TrailWorld, FootprintsAreOrderedAlongTheRunAndStartHidden) {
    // Two prints share z = 1, so the expected order also requires ties to keep the order they were
    // placed in. The prints start out red, which shows that the view resets the colour and not
    // just the alpha.
    const FootstepsView& view = Trail({3.f, 1.f, 2.f, 1.f});
    std::vector<std::string> order;
    for (const auto& print : view.Footsteps()) {
        order.push_back(print->gameObject().Name());
        EXPECT_EQ(print->color, engine::Color(1.f, 1.f, 1.f, 0.f));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Print 1", "Print 3", "Print 2", "Print 0"}));
}

TEST_F(TrailWorld, PlayingLightsTheFootprintsOneAfterAnother) {
    FootstepsView& view = Trail({0.f, 1.f, 2.f});
    view.TogglePlay(true);
    EXPECT_TRUE(view.IsPlaying());
    Seconds(0.2f);
    EXPECT_NEAR(Alpha(view, 0), 1.f, 1e-3f);
    EXPECT_LT(Alpha(view, 1), 0.11f);
    Seconds(0.5f);  // 0.7 s: the second has just appeared
    EXPECT_NEAR(Alpha(view, 1), 1.f, 1e-3f);
    EXPECT_GT(Alpha(view, 0), 0.1f) << "the first is still fading back";
    // With three prints a lap takes 1.5 s, so the first starts again at 1.5 s and is full at 1.7
    // s. The second stayed lit until 1.0 s and finished its 0.6 s fade at about 1.6 s.
    Seconds(1.f);  // 1.7 s: the trail wrapped round to the first
    EXPECT_NEAR(Alpha(view, 0), 1.f, 1e-3f);
    EXPECT_NEAR(Alpha(view, 1), 0.1f, 0.25f) << "the second is back near the trace";
}

TEST_F(TrailWorld, StoppingFadesEveryFootprintOutAndEndsTheTrail) {
    FootstepsView& view = Trail({0.f, 1.f, 2.f});
    view.TogglePlay(true);
    // At 0.6 s the second print is halfway through appearing, so the stop has to take over a
    // running fade.
    Seconds(0.6f);
    view.TogglePlay(false);
    EXPECT_FALSE(view.IsPlaying());
    Seconds(0.25f);
    EXPECT_GT(Alpha(view, 1), 0.f) << "a fade, not a blink";
    Seconds(0.3f);
    for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Alpha(view, i), 0.f);
    // Longer than a full 1.5 s lap, so a loop that survived the stop would light every print
    // again.
    Seconds(2.f);
    for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Alpha(view, i), 0.f) << "nothing lights after the stop";
}

TEST_F(TrailWorld, RestartingReplacesTheRunningTrailRatherThanAddingOne) {
    FootstepsView& view = Trail({0.f, 1.f, 2.f});
    view.TogglePlay(true);
    Seconds(0.25f);
    view.TogglePlay(false);
    view.TogglePlay(true);
    // The restart at 0.25 s moves the second print's start to 0.75 s and its full brightness to
    // 0.95 s.
    Seconds(0.45f);  // 0.7 s: the first trail would have lit the second footprint by now
    EXPECT_LT(Alpha(view, 1), 0.5f);
    Seconds(0.25f);  // 0.95 s: the restarted trail reaches it
    EXPECT_NEAR(Alpha(view, 1), 1.f, 1e-3f);
}

TEST_F(TrailWorld, AnEmptyTrailPlaysWithoutFootprints) {
    // With no prints there is nothing to index or wrap round to, and one second spans two
    // intervals.
    FootstepsView& view = Trail({});
    view.TogglePlay(true);
    Seconds(1.f);
    EXPECT_TRUE(view.Footsteps().empty());
}
