/*
 * Steps screen elements through showing and hiding at 60 frames a second and checks when the
 * promise from Toggle settles and what state the element is left in. Most tests put one
 * RecordingElement on the ScreenWorld canvas, set its timing fields, call Toggle and count frames
 * with FramesUntilSettled. The fields must be set before Toggle, since the wait under test starts
 * there. One test drives two elements through a whole screen instead and reads the shared journal
 * for the order of their steps. The parameterised suites turn seconds into frames, so 0.3 s is 18.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ScreenWorld.h"
#include "engine/core/Time.h"

using screens_testing::RecordingElement;
using screens_testing::ScreenWorld;
using ::testing::ElementsAre;

namespace {

// 1/60 s frames: a 0.3 s animation ends in frame 18 or 19, depending on how the
// frame times add up in floats; the tables below allow that one frame.
constexpr int kSlack = 1;

struct WaitCase {
    const char* name;
    // True shows the element. False hides it, after an instant show that gives the hide something
    // to animate.
    bool toggle;
    bool instantly;
    bool blocksCompletely;
    // Seconds the promise waits when blocksCompletely is false. The blocking cases set 1 s and
    // still expect the 18 frames of the animation, so it plays no part there.
    float blockDuration;
    bool hasDelay;
    float delay;  // delayShow and delayHide
    // Frames stepped before the promise settles; 0 means Toggle hands it back already resolved.
    int expectedFrames;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.name;
}

class ElementWait : public ScreenWorld, public testing::WithParamInterface<WaitCase> {};

}  // namespace

// A 0.3 s animation: what the element's promise waits for before the screen's next element.
TEST_P(ElementWait, ThePromiseWaitsForTheAnimationOrTheBlockTimeThenTheDelay) {
    const WaitCase& c = GetParam();
    auto& holder = MakeRect("Screen");
    RecordingElement& element = AddElement(holder, "Title", 0.3f);
    element.blocksCompletely = c.blocksCompletely;
    element.blockDuration = c.blockDuration;
    element.hasDelay = c.hasDelay;
    element.delayShow = element.delayHide = c.delay;
    if (!c.toggle) element.Toggle(true, true, 1.f).Done();

    const engine::Promise<> done = element.Toggle(c.toggle, c.instantly, 1.f);
    const int frames = FramesUntilSettled(done);

    EXPECT_TRUE(done.IsResolved());
    // A case of 0 gets no slack: a promise that needs even one frame is not immediate. The -1 that
    // FramesUntilSettled returns at its limit fails as well.
    EXPECT_NEAR(frames, c.expectedFrames, c.expectedFrames == 0 ? 0 : kSlack);
}

// The counts are sums at 60 frames a second: the 0.3 s animation is 18, a 0.2 s delay adds 12 to
// make 30, and a 0.1 s block time followed by a 0.1 s delay is 6 + 6 = 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, ElementWait,
    testing::Values(WaitCase{"BlockingShow", true, false, true, 1.f, false, 0.f, 18},
                    WaitCase{"BlockingHide", false, false, true, 1.f, false, 0.f, 18},
                    WaitCase{"NonBlockingWaitsItsBlockTime", true, false, false, 0.1f, false, 0.f, 6},
                    WaitCase{"NonBlockingWithNoBlockTimeResolvesAtOnce", true, false, false, 0.f, false, 0.f,
                             0},
                    WaitCase{"DelayAfterShowing", true, false, true, 1.f, true, 0.2f, 30},
                    WaitCase{"DelayAfterHiding", false, false, true, 1.f, true, 0.2f, 30},
                    WaitCase{"ZeroDelayAddsNothing", true, false, true, 1.f, true, 0.f, 18},
                    WaitCase{"DelayIgnoredWithoutHasDelay", true, false, true, 1.f, false, 5.f, 18},
                    WaitCase{"NonBlockingThenDelay", true, false, false, 0.1f, true, 0.1f, 12},
                    WaitCase{"InstantIgnoresBlockingAndDelays", true, true, false, 0.5f, true, 0.5f, 0},
                    WaitCase{"InstantHide", false, true, true, 1.f, true, 0.5f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenWorld, ANonBlockingElementLetsTheNextOneStartAfterItsBlockTimeAndKeepsAnimating) {
    auto& object = MakeRect("Menu");
    auto& first = AddElement(object, "First", 0.6f);
    first.blocksCompletely = false;
    first.blockDuration = 0.3f;
    auto& second = AddElement(object, "Second", 0.3f);
    object.SetActive(false);
    auto& screen = FinishScreen(object);

    screen.Toggle(true, false, 1.f).Done();
    // 15 frames in, just short of the first element's 0.3 s block time, so the second must still
    // be at scale 0.
    Seconds(0.25f);
    EXPECT_FALSE(second.IsAnimating());
    EXPECT_FLOAT_EQ(second.transform().LocalScale().x, 0.f);
    // Now 21 frames, or 0.35 s: past the block time but well before the first element's own end at
    // 0.6 s, so both animate at once.
    Seconds(0.1f);
    EXPECT_TRUE(second.IsAnimating()) << "started 0.3 s after the first";
    EXPECT_TRUE(first.IsAnimating()) << "the first is still animating";
    // Its post-toggle step ran when the screen moved on, before its tween ended.
    EXPECT_THAT(journal,
                ElementsAre("First pre hide", "First post hide", "Second pre hide", "Second post hide",
                            "First pre show", "First post show", "Second pre show"));
    // 39 frames in total, or 0.65 s, which takes the first element past its 0.6 s.
    Seconds(0.3f);
    EXPECT_FALSE(first.IsAnimating());
}

struct SkippedCase {
    const char* name;
    bool elementActive;  // IsActive
    bool componentEnabled;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const SkippedCase& c, std::ostream* os) {
    *os << c.name;
}

class SkippedElement : public ScreenWorld, public testing::WithParamInterface<SkippedCase> {};

// Either switch alone is enough to skip the element. The empty journal shows that neither the
// pre-toggle nor the post-toggle step ran.
TEST_P(SkippedElement, IsSwitchedOffAndResolvesWithoutAnimating) {
    auto& holder = MakeRect("Screen");
    RecordingElement& element = AddElement(holder, "Title");
    element.SetIsActive(GetParam().elementActive);
    element.SetEnabled(GetParam().componentEnabled);

    const engine::Promise<> done = element.Toggle(true, false, 1.f);

    EXPECT_TRUE(done.IsResolved());
    EXPECT_FALSE(element.gameObject().ActiveSelf());
    EXPECT_FALSE(element.IsAnimating());
    EXPECT_TRUE(journal.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, SkippedElement,
                         testing::Values(SkippedCase{"NotActive", false, true},
                                         SkippedCase{"Disabled", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenWorld, AHideSwitchesTheElementOffWhenItsAnimationEnds) {
    auto& holder = MakeRect("Screen");
    RecordingElement& element = AddElement(holder, "Title", 0.3f);
    element.Toggle(true, true, 1.f).Done();

    const engine::Promise<> hide = element.Toggle(false, false, 1.f);
    // Half of the 0.3 s hide: the object has to stay active until the end, or the animation would
    // not be seen.
    Seconds(0.15f);
    EXPECT_TRUE(element.gameObject().ActiveSelf());
    EXPECT_TRUE(element.IsAnimating());
    FramesUntilSettled(hide);
    EXPECT_FALSE(element.gameObject().ActiveSelf());
    EXPECT_FALSE(element.IsAnimating());
}

TEST_F(ScreenWorld, AnInterruptedToggleNeverResolvesAndTheInterruptingOneFinishesTheElement) {
    auto& holder = MakeRect("Screen");
    RecordingElement& element = AddElement(holder, "Title", 0.3f);

    const engine::Promise<> show = element.Toggle(true, false, 1.f);
    Seconds(0.1f);
    const engine::Promise<> hide = element.Toggle(false, false, 1.f);
    FramesUntilSettled(hide);
    // Far longer than the 0.2 s the show had left, so a show that was merely late would have
    // resolved by now.
    Seconds(1.f);

    EXPECT_TRUE(show.IsPending());
    EXPECT_TRUE(hide.IsResolved());
    EXPECT_FALSE(element.IsAnimating());
    EXPECT_FALSE(element.gameObject().ActiveSelf());
}

struct ClockCase {
    const char* name;
    bool scaledTime;
    int expectedFrames;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << c.name;
}

class ElementClock : public ScreenWorld, public testing::WithParamInterface<ClockCase> {};

TEST_P(ElementClock, ScaledElementsFollowSlowMotionAndUnscaledOnesRealTime) {
    auto& holder = MakeRect("Screen");
    RecordingElement& element = AddElement(holder, "Title", 0.3f);
    element.scaledTime = GetParam().scaledTime;
    element.hasDelay = true;
    element.delayShow = 0.1f;
    // The time scale is global; the ScreenWorld destructor puts it back to 1 for the next test.
    engine::Time::SetTimeScale(0.5f);

    const int frames = FramesUntilSettled(element.Toggle(true, false, 1.f));

    // Accepts 46 to 50 frames for the scaled case and 22 to 26 for the unscaled one, ranges too
    // far apart to be confused.
    EXPECT_NEAR(frames, GetParam().expectedFrames, 2 * kSlack);
}

// Animation and delay together last 0.4 s, which is 24 real frames. At half speed a frame advances
// the scaled clock by 1/120 s, so the same 0.4 s takes 48.
INSTANTIATE_TEST_SUITE_P(Clocks, ElementClock,
                         testing::Values(ClockCase{"Scaled", true, 48}, ClockCase{"Unscaled", false, 24}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenWorld, APlaybackSpeedShortensTheAnimation) {
    auto& holder = MakeRect("Screen");
    RecordingElement& element = AddElement(holder, "Title", 0.6f);
    // 0.6 s at double speed is 0.3 s, hence 18 frames.
    EXPECT_NEAR(FramesUntilSettled(element.Toggle(true, false, 2.f)), 18, kSlack);
}
