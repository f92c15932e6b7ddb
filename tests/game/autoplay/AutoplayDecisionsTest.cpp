/*
 * Checks the bot's decisions on hand-built data, without running a level: which levels a range
 * text picks, where the pilot steers, how a report judges attempts and where the steering thumb is
 * put. The pilot tests fill an AutoplayLevelView and ask AutoplayPilot for a direction or a
 * waypoint, both ground-plane vectors whose y is the world's z. An empty direction means the thumb
 * is lifted. Steer gives the final choice, while NextGuard, NextObstacle, StepAside and Detour are
 * also tested alone, so that a wrong turn can be traced to its stage.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/autoplay/AutoplayAttempt.h"
#include "game/autoplay/AutoplayFinger.h"
#include "game/autoplay/AutoplayLevelRange.h"
#include "game/autoplay/AutoplayPilot.h"
#include "game/autoplay/AutoplayReport.h"

using game::AutoplayAttempt;
using game::AutoplayLevelRange;
using game::AutoplayLevelView;
using game::AutoplayPilot;

namespace {

struct RangeCase {
    const char* name;
    const char* text;
    int count;
    bool fits;
    // Both ends are compared only in rows that fit; the other rows hold zeros as filler.
    int first;
    int last;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.name;
}

class AutoplayLevelRangeTest : public testing::TestWithParam<RangeCase> {};

TEST_P(AutoplayLevelRangeTest, SelectsFromTheList) {
    std::string error;
    const auto range = AutoplayLevelRange::Parse(GetParam().text, error);
    // Parsing knows nothing of the list, so even "2..5" must parse here; it is FitsList that turns
    // it down for five levels.
    ASSERT_TRUE(range) << error;
    EXPECT_EQ(range->FitsList(GetParam().count, error), GetParam().fits) << error;
    if (!GetParam().fits) return;
    EXPECT_EQ(range->First(), GetParam().first);
    // Indices are zero-based and the end is inclusive, so "all" over five levels gives 0 to 4.
    // Last needs the count because "all" carries no end of its own.
    EXPECT_EQ(range->Last(GetParam().count), GetParam().last);
}

INSTANTIATE_TEST_SUITE_P(Table, AutoplayLevelRangeTest,
                         testing::Values(RangeCase{"All", "all", 5, true, 0, 4},
                                         RangeCase{"One", "3", 5, true, 3, 3},
                                         RangeCase{"Span", "1..3", 5, true, 1, 3},
                                         RangeCase{"UpToTheLast", "2..4", 5, true, 2, 4},
                                         RangeCase{"PastTheEnd", "2..5", 5, false, 0, 0},
                                         RangeCase{"AllOfNothing", "all", 0, false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The base scene that the pilot tests change: a runner at the origin who may be steered, and a
// gate 40 straight ahead with nothing in between. Control must be set here, as without it Steer
// gives no direction.
AutoplayLevelView OpenField() {
    AutoplayLevelView view;
    view.inControl = true;
    view.runner = {0.f, 0.f, 0.f};
    view.gate = {0.f, 0.f, 40.f};
    return view;
}

// The standing flag keeps its default, which the pilot treats as a guard still to be knocked down.
AutoplayLevelView::Guard GuardAt(float x, float z, bool aiming = false) {
    AutoplayLevelView::Guard guard;
    guard.position = {x, 0.f, z};
    guard.aiming = aiming;
    return guard;
}

TEST(AutoplayPilot, GoesForTheNearestGuardAheadThenTheGate) {
    AutoplayLevelView view = OpenField();
    view.guards = {GuardAt(0.f, 20.f), GuardAt(4.f, 6.f), GuardAt(0.f, -5.f)};
    // The guard at z -5 is the closest, 5 away, but behind. Of those ahead, (4, 6) is about 7.2
    // away and beats the one at 20. The result points into view.guards, so it is valid only while
    // that vector keeps its storage.
    ASSERT_EQ(AutoplayPilot::NextGuard(view), &view.guards[1]) << "the one behind is left behind";
    const auto steer = AutoplayPilot().Steer(view);
    ASSERT_TRUE(steer);
    // The unit direction to (4, 6) has an x of 4 / 7.2, about 0.55; heading for the gate or the
    // far guard would give 0.
    EXPECT_GT(steer->x, 0.5f) << "toward the guard to the right";

    // With no guard left standing, the gate is the goal, and it lies straight along z.
    for (auto& guard : view.guards) guard.standing = false;
    const auto toGate = AutoplayPilot().Steer(view);
    ASSERT_TRUE(toGate);
    EXPECT_NEAR(toGate->y, 1.f, 1e-4f);
}

TEST(AutoplayPilot, LetsGoWithoutControl) {
    AutoplayLevelView view = OpenField();
    view.inControl = false;
    EXPECT_FALSE(AutoplayPilot().Steer(view));
    view.inControl = true;
    view.runnerStanding = false;
    EXPECT_FALSE(AutoplayPilot().Steer(view));
}

TEST(AutoplayPilot, GoesRoundAWallInTheWay) {
    AutoplayLevelView view = OpenField();
    // A wall across the track, a little to the left of the straight line.
    view.blockers = {{{-3.f, 0.f, 10.f}, {1.f, 1.f, 11.f}}};
    // From x 0 the wall's right end is 1 away and its left end 3, so the shorter way round is to
    // the right.
    const auto steer = AutoplayPilot().Steer(view);
    ASSERT_TRUE(steer);
    EXPECT_GT(steer->x, 0.f) << "round its nearer (right) end";
    const engine::vec2 waypoint = AutoplayPilot::Detour(view, {0.f, 40.f});
    // The waypoint must clear the wall's end by the full margin; the small tolerance only absorbs
    // float rounding.
    EXPECT_GE(waypoint.x, 1.f + AutoplayPilot::kCoverMargin - 1e-4f);

    // At z 12 the runner is beyond the far face at 11, so the target comes back unchanged, which
    // allows an exact comparison.
    view.runner = {0.f, 0.f, 12.f};
    EXPECT_EQ(AutoplayPilot::Detour(view, {0.f, 40.f}), engine::vec2(0.f, 40.f)) << "once past, straight on";
}

TEST(AutoplayPilot, GoesRoundAWallEvenFromCloserThanItsMargin) {
    AutoplayLevelView view = OpenField();
    // A container across the way, the runner already up against its near face off its middle
    // (where he stood to knock a guard off its top).
    view.blockers = {{{-1.2f, 0.f, 20.f}, {1.2f, 1.6f, 25.f}}};
    // He stands 0.3 before the near face, 0.4 from the left end and 2 from the right. Being inside
    // the margin must not make the wall drop out of the check.
    view.runner = {-0.8f, 0.f, 19.7f};
    const engine::vec2 waypoint = AutoplayPilot::Detour(view, {0.f, 40.f});
    EXPECT_LE(waypoint.x, -1.2f - AutoplayPilot::kCoverMargin + 1e-4f) << "round its nearer (left) end";

    // Just out of cover at the wall's left end, with the guard off to the right: round the end he
    // is at, not back along the wall to the other one.
    view.runner = {-1.6f, 0.f, 20.5f};
    // At x -1.6 he is already 0.4 outside the left end, so that end wins even though the target at
    // x 4 pulls the other way.
    EXPECT_LE(AutoplayPilot::Detour(view, {4.f, 40.f}).x, -1.2f - AutoplayPilot::kCoverMargin + 1e-4f);

    view.runner = {-2.f, 0.f, 19.7f};
    EXPECT_EQ(AutoplayPilot::Detour(view, {-2.f, 40.f}), engine::vec2(-2.f, 40.f))
        << "beside it, a line that misses it goes straight on";
}

struct StepAsideCase {
    const char* name;
    engine::vec3 runner;
    float targetZ;
    bool steps;
    // Compared only when a step is expected, so the rows without one leave it empty.
    engine::vec2 waypoint;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const StepAsideCase& c, std::ostream* os) {
    *os << c.name;
}

class AutoplayStepAsideTest : public testing::TestWithParam<StepAsideCase> {};

// A cover wall across the track from x -2 to 1 and z 10 to 11, a guard right behind it: close up
// against the wall the runner must not head straight for the guard, or the wall (and its cover) takes
// him in again and again.
TEST_P(AutoplayStepAsideTest, GetsClearOfAWallHeIsUpAgainst) {
    AutoplayLevelView view = OpenField();
    view.runner = GetParam().runner;
    view.blockers = {{{-2.f, 0.f, 10.f}, {1.f, 1.f, 11.f}}};
    // The target's x of -0.5 is the middle of the wall, so it favours neither end and the runner's
    // own place decides the side.
    const engine::vec2 target(-0.5f, GetParam().targetZ);
    const auto aside = AutoplayPilot::StepAside(view, target);
    // Presence is compared before the early return, so rows that expect no step are checked as
    // well.
    ASSERT_EQ(aside.has_value(), GetParam().steps);
    if (!aside) return;
    EXPECT_NEAR(aside->x, GetParam().waypoint.x, 1e-4f);
    EXPECT_NEAR(aside->y, GetParam().waypoint.y, 1e-4f);
    EXPECT_EQ(AutoplayPilot::Detour(view, target), *aside) << "the detour starts with the step";
}

// The expected waypoints are built from the pilot's own margin, so retuning it does not invalidate
// the table.
constexpr float kMargin = AutoplayPilot::kCoverMargin;

// In front of the wall the step is purely sideways: from (0.5, 9.7) the right end is 0.5 away and
// the left 2.5, so he goes to 1 plus the margin and keeps z 9.7. Beside the wall, at (1.2, 10.4),
// he goes on past the far face to 11 plus the margin. No step is taken from far off, from beyond
// the wall, or when the target at z 9.9 lies before the near face at 10.
INSTANTIATE_TEST_SUITE_P(
    Table, AutoplayStepAsideTest,
    testing::Values(
        StepAsideCase{"InFrontOutByTheNearerEnd", {0.5f, 0.f, 9.7f}, 14.f, true, {1.f + kMargin, 9.7f}},
        StepAsideCase{"InFrontLeftOfMiddle", {-1.5f, 0.f, 9.7f}, 14.f, true, {-2.f - kMargin, 9.7f}},
        StepAsideCase{
            "BesideOnAlongThatSide", {1.2f, 0.f, 10.4f}, 14.f, true, {1.f + kMargin, 11.f + kMargin}},
        StepAsideCase{"FarInFrontNoStep", {0.5f, 0.f, 7.f}, 14.f, false, {}},
        StepAsideCase{"PastItNoStep", {0.5f, 0.f, 11.5f}, 14.f, false, {}},
        StepAsideCase{"TargetOnThisSideNoStep", {0.5f, 0.f, 9.7f}, 9.9f, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AutoplayPilot, TakesTheObstacleOnTheWayAndLeavesThosePassed) {
    AutoplayLevelView view = OpenField();
    view.guards = {GuardAt(0.f, 20.f)};
    AutoplayLevelView::Obstacle passed;
    passed.bounds = {{-1.f, 0.f, -4.f}, {1.f, 1.f, -3.f}};
    AutoplayLevelView::Obstacle onTheWay;
    onTheWay.bounds = {{2.f, 0.f, 9.f}, {4.f, 1.f, 11.f}};
    AutoplayLevelView::Obstacle pastTheGuard;
    pastTheGuard.bounds = {{-1.f, 0.f, 25.f}, {1.f, 1.f, 26.f}};
    // The wanted obstacle is listed last, so simply taking the first entry would fail. One of the
    // others ends behind the runner at z -3, and the other begins at 25, beyond the guard at 20.
    view.obstacles = {passed, pastTheGuard, onTheWay};
    const auto next = AutoplayPilot::NextObstacle(view, {0.f, 20.f});
    ASSERT_TRUE(next);
    // The aim is the middle of the bounds: x from 2 to 4 and z from 9 to 11 give (3, 10).
    EXPECT_EQ(*next, engine::vec2(3.f, 10.f));
    const auto steer = AutoplayPilot().Steer(view);
    ASSERT_TRUE(steer);
    // Heading for (3, 10) gives an x of about 0.29, while the guard straight ahead would give 0.
    EXPECT_GT(steer->x, 0.2f) << "toward the obstacle first";

    // Index 2 is the obstacle on the way; the remaining two were already ruled out by position, so
    // nothing is left to take.
    view.obstacles[2].present = false;
    EXPECT_FALSE(AutoplayPilot::NextObstacle(view, {0.f, 20.f})) << "a crate already taken is gone";
}

struct CoverCase {
    const char* name;
    bool aimedAt;
    bool staysDown;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const CoverCase& c, std::ostream* os) {
    *os << c.name;
}

class AutoplayCoverTest : public testing::TestWithParam<CoverCase> {};

TEST_P(AutoplayCoverTest, StaysBehindCoverWhileALaserIsLockedOn) {
    AutoplayLevelView view = OpenField();
    view.inCover = true;
    // The wall stands between the runner at z 0 and the guard at z 12, so leaving it forwards is
    // not possible.
    view.coverBounds = {{-2.f, 0.f, 4.f}, {2.f, 1.f, 5.f}};
    view.guards = {GuardAt(0.f, 12.f, GetParam().aimedAt)};
    const auto steer = AutoplayPilot().Steer(view);
    // Staying down is expressed by an empty direction, not by a zero vector.
    EXPECT_EQ(!steer.has_value(), GetParam().staysDown);
    if (steer) {
        EXPECT_LT(steer->y, 0.f) << "out backwards, then round the wall";
    }
}

TEST(AutoplayPilot, RunsForNearCoverWhenSeenFromAfarAndChargesWhenClose) {
    AutoplayLevelView view = OpenField();
    AutoplayLevelView::Cover cover;
    cover.bounds = {{-3.f, 0.f, 3.f}, {-1.f, 1.f, 4.f}};
    view.covers = {cover};
    view.guards = {GuardAt(0.f, 12.f)};
    // The guard is searching but not yet aiming, and at 12 away he is far enough for cover to come
    // first.
    view.guards[0].searching = true;
    const auto shelter = AutoplayPilot().Steer(view);
    ASSERT_TRUE(shelter);
    // The middle of the cover is at (-2, 3.5), which gives an x near -0.5; running at the guard
    // would give 0.
    EXPECT_LT(shelter->x, -0.3f) << "off the straight line, into the cover on the left";

    // Only the runner moves: the guard still searches but is now 3 away, and the cover lies
    // behind.
    view.runner = {0.f, 0.f, 9.f};
    const auto charge = AutoplayPilot().Steer(view);
    ASSERT_TRUE(charge);
    EXPECT_GT(charge->y, 0.9f) << "within reach: straight at him";
}

INSTANTIATE_TEST_SUITE_P(Table, AutoplayCoverTest,
                         testing::Values(CoverCase{"Aimed", true, true},
                                         CoverCase{"LookingAway", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The name counts from one and the index from zero, so index 3 is "Level 4".
AutoplayAttempt Attempt(int index, AutoplayAttempt::Result result, int revives = 0) {
    AutoplayAttempt attempt;
    attempt.level = "Level " + std::to_string(index + 1);
    attempt.index = index;
    attempt.result = result;
    attempt.revives = revives;
    return attempt;
}

TEST(AutoplayReport, ALevelCountsOnlyWhenWonWithoutARevive) {
    game::AutoplayReport report;
    report.Add(Attempt(0, AutoplayAttempt::Result::Lost));
    report.Add(Attempt(0, AutoplayAttempt::Result::Won));
    report.Add(Attempt(1, AutoplayAttempt::Result::Won, 1));
    report.Add(Attempt(2, AutoplayAttempt::Result::Stuck));
    // One clean win is enough: level 0 passes despite its earlier loss. Level 1 was won only with
    // a revive and level 2 never, so both are listed, by zero-based index.
    EXPECT_EQ(report.LevelsNotWonCleanly(), (std::vector<int>{1, 2}));
    EXPECT_FALSE(report.Succeeded());
    EXPECT_NE(report.Table().find("not won without a revive: 1 2"), std::string::npos) << report.Table();
}

TEST(AutoplayReport, WritesOneJsonLinePerAttempt) {
    AutoplayAttempt attempt = Attempt(3, AutoplayAttempt::Result::Won);
    attempt.seconds = 12.34567;
    attempt.frames = 741;
    attempt.guards = 3;
    attempt.knockedOut = 2;
    attempt.chains = 1;
    attempt.gems = 4;
    attempt.coins = 14;
    // The whole line is compared, so key order and formatting are part of the contract. Seconds
    // are rounded to three decimals, 12.34567 becoming 12.346, and the counters left unset are
    // still written as 0.
    EXPECT_EQ(attempt.ToJson(),
              R"({"level":"Level 4","index":3,"result":"won","seconds":12.346,"frames":741,"guards":3,)"
              R"("knockedOut":2,"chains":1,"gems":4,"coins":14,"revives":0,"retries":0})");
}

}  // namespace

namespace {

// The steering thumb, once the ring is seen, pulls from wherever the ring has been dragged to: the
// knob then points exactly where the bot steers (a thumb pulled from where it landed leaves a
// dragged ring's knob skewed, and a ledge climb needs the push straight at the wall).
TEST(AutoplayFinger, PullsFromTheSeenRingSoTheKnobPointsWhereItSteers) {
    engine::Input input;
    input.SetScreen({1000.f, 2000.f}, 160.f);
    game::AutoplayFinger finger(input);

    finger.Steer({0.f, 1.f});  // lands first
    // A steer shows up in the input's touches only after BeginFrame, so every check below steps a
    // frame first.
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    const engine::vec2 landed = input.GetTouch(0).position;

    const game::AutoplayFinger::Ring dragged{landed + engine::vec2(60.f, 0.f), 80.f};
    finger.Steer({0.f, 1.f}, dragged);
    input.BeginFrame();
    // The thumb sits one ring radius from the ring's centre along the steer: 80 above a centre
    // that is itself 60 to the right of the landing point.
    EXPECT_EQ(input.GetTouch(0).position, dragged.centre + engine::vec2(0.f, 80.f));

    // The ring passed before is not remembered: the pull starts from the landing point again, and
    // a fifth of the 1000 wide screen is 200.
    finger.Steer({1.f, 0.f});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).position, landed + engine::vec2(200.f, 0.f))
        << "without a seen ring, a fifth of the screen's width from where it landed";

    finger.Release();
    input.BeginFrame();
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

}  // namespace
