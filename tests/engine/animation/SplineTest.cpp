/*
 * Checks the geometry of SplinePath and the movement of SplineFollower along it. Points are given
 * in the path object's own space, while positions, tangents, lengths and projections are in world
 * space, and a percent from 0 to 1 measures arc length. Followers turn speed and frame time into
 * percent, at 60 frames to the second, and place their own object on the path. A follower made by
 * the fixture stands still until Play is called.
 */
#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "engine/animation/SplineFollower.h"
#include "engine/animation/SplinePath.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using engine::SplineFollower;
using engine::SplinePath;
using engine::vec3;

namespace {

void ExpectNear(const vec3& a, const vec3& b, float tolerance, const char* what = "") {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

class SplineTest : public testing::Test {
  protected:
    // The points are local: position and yaw, in degrees, move and turn them into the world. The
    // component belongs to its scene object, so the reference is good while that object lives.
    SplinePath& MakePath(std::vector<vec3> points, vec3 position = vec3(0.f), float yaw = 0.f) {
        auto& object = t_.Create("Path");
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles({0.f, yaw, 0.f});
        auto& path = object.AddComponent<SplinePath>();
        path.SetPoints(std::move(points));
        return path;
    }
    SplineFollower& MakeFollower(SplinePath& path, float speed) {
        auto& follower = t_.Create("Walker").AddComponent<SplineFollower>();
        // A plain pointer to the path, which therefore has to stay alive while the follower uses
        // it.
        follower.path = &path;
        follower.speed = speed;
        return follower;
    }

    testing_support::TestRuntime t_;
};

TEST_F(SplineTest, ACurvePassesThroughItsPoints) {
    const std::vector<vec3> points = {{0, 0, 0}, {2, 0, 4}, {-1, 1, 7}, {3, 0, 10}};
    auto& path = MakePath(points, {5, 0, 0});
    ExpectNear(path.EvaluatePosition(0.f), vec3(5, 0, 0), 1e-4f, "start");
    ExpectNear(path.EvaluatePosition(1.f), vec3(8, 0, 10), 1e-4f, "end");
    for (const vec3& p : points) {
        const vec3 world = p + vec3(5, 0, 0);
        // Goes from a world point to a percent and back. Inner points sit at no round percent, so
        // Project has to find them, and the tolerance is wider than at the ends.
        ExpectNear(path.EvaluatePosition(path.Project(world)), world, 1e-2f, "control point");
    }
    // Percents are arc length: half the percent, half the way.
    EXPECT_GT(path.Length(), 12.f);
    // Adds up 250 short chords over the first quarter of the percent range. If percent followed
    // the curve's own parameter and not its length, segments of unequal length would make the sum
    // miss a quarter of the total.
    const float quarter = path.Length() / 4.f;
    float walked = 0.f;
    vec3 last = path.EvaluatePosition(0.f);
    for (int i = 1; i <= 250; ++i) {
        const vec3 p = path.EvaluatePosition(0.25f * i / 250.f);
        walked += glm::length(p - last);
        last = p;
    }
    EXPECT_NEAR(walked, quarter, 0.02f);
}

TEST_F(SplineTest, TwoPointsMakeAStraightPath) {
    auto& path = MakePath({{1, 0, 16}, {1, 0, 22}});
    EXPECT_NEAR(path.Length(), 6.f, 1e-3f);
    ExpectNear(path.EvaluatePosition(0.5f), vec3(1, 0, 19), 1e-3f);
    ExpectNear(path.EvaluateTangent(0.3f), vec3(0, 0, 1), 1e-3f);
    EXPECT_NEAR(engine::QuatAngle(path.EvaluateOrientation(0.3f), engine::kIdentity), 0.f, 0.1f);
    // Changed after the points were set, so the length has to follow the transform: 6 units along
    // Z times 2 is 12.
    path.transform().SetLocalScale({1.f, 1.f, 2.f});
    EXPECT_NEAR(path.Length(), 12.f, 1e-3f) << "lengths are in world units";
}

TEST_F(SplineTest, OrientationLooksAlongThePathInTheWorld) {
    auto& path = MakePath({{0, 0, 0}, {0, 0, 10}}, {0, 0, 0}, 90.f);  // turned to run along +X
    ExpectNear(path.EvaluateTangent(0.5f), vec3(1, 0, 0), 1e-3f);
    ExpectNear(path.EvaluateOrientation(0.5f) * engine::Vec3::Forward, vec3(1, 0, 0), 1e-3f);
}

TEST_F(SplineTest, TheNearestPercentOfAPointBesideThePath) {
    struct Case {
        const char* what;
        vec3 point;
        float percent;
    };
    // A straight 10 unit path along local +Z, placed at (3, 0, 0) and turned to run along world +X.
    auto& path = MakePath({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}}, {3, 0, 0}, 90.f);
    // The path covers world x from 3 to 13, so percent is (x - 3) / 10: x = 5.5 gives 0.25 and x =
    // 10 gives 0.7. Offsets in y and z don't matter, and points past either end are held at 0 or
    // 1.
    const std::vector<Case> cases = {
        {"beside the middle", {8, 0, 2}, 0.5f},   {"above a quarter", {5.5f, 4, 0}, 0.25f},
        {"on the other side", {10, 0, -3}, 0.7f}, {"before the start", {-4, 0, 1}, 0.f},
        {"beyond the end", {20, 0, 0}, 1.f},
    };
    for (const auto& c : cases) EXPECT_NEAR(path.Project(c.point), c.percent, 1e-3f) << c.what;
}

TEST_F(SplineTest, TheNearestPercentOnACurve) {
    // A half circle of radius 5 around the origin, from (-5, 0, 0) over (0, 0, 5) to (5, 0, 0).
    std::vector<vec3> points;
    for (int i = 0; i <= 8; ++i) {
        // The angle runs from pi down to 0, so i = 0 is (-5, 0, 0) and i = 4 is the top. The float
        // 8.f keeps i / 8 from being cut to an integer.
        const float a = glm::pi<float>() * (1.f - i / 8.f);
        points.push_back({5.f * std::cos(a), 0.f, 5.f * std::sin(a)});
    }
    auto& path = MakePath(points);
    EXPECT_NEAR(path.Length(), 5.f * glm::pi<float>(), 0.02f);
    EXPECT_NEAR(path.Project({0, 0, 9}), 0.5f, 2e-3f);
    EXPECT_NEAR(path.Project({0, 0, 1}), 0.5f, 2e-3f);
    // This point lies on the 45 degree ray, pi/4 from the end, which is three quarters of the half
    // circle. The two points above lie outside and inside the arc on the same ray and must share
    // one answer.
    EXPECT_NEAR(path.Project({6, 0, 6}), 0.75f, 2e-3f);
}

TEST_F(SplineTest, AFollowerMovesAtItsSpeedInWorldUnits) {
    auto& path = MakePath({{0, 0, 0}, {0, 0, 10}});
    auto& follower = MakeFollower(path, 2.f);
    follower.Play();
    t_.Frames(60);
    EXPECT_NEAR(follower.Percent(), 0.2f, 1e-3f);
    ExpectNear(follower.transform().Position(), vec3(0, 0, 2), 1e-3f);
}

TEST_F(SplineTest, AClampedFollowerRaisesItsEventOnceAndStops) {
    auto& path = MakePath({{0, 0, 0}, {0, 0, 10}});
    auto& follower = MakeFollower(path, 5.f);
    int arrivals = 0;
    follower.EndReached.Subscribe([&] { ++arrivals; });
    follower.Play();
    // The 10 units take 2 s, or 120 frames. The other 120 would show a second event or any
    // movement past the end.
    t_.Frames(240);
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(follower.IsPlaying());
    EXPECT_FLOAT_EQ(follower.Percent(), 1.f);
    ExpectNear(follower.transform().Position(), vec3(0, 0, 10), 1e-4f);
    // Sent back, it arrives at the start once more.
    follower.direction = SplineFollower::Direction::Backward;
    // Arriving stopped the follower, so turning it around is not enough and Play is needed again.
    follower.Play();
    t_.Frames(240);
    EXPECT_EQ(arrivals, 2);
    EXPECT_FLOAT_EQ(follower.Percent(), 0.f);
}

TEST_F(SplineTest, PingPongTurnsAroundAtEachEnd) {
    auto& path = MakePath({{0, 0, 0}, {0, 0, 10}});
    auto& follower = MakeFollower(path, 10.f);
    follower.wrapMode = SplineFollower::WrapMode::PingPong;
    int arrivals = 0;
    follower.EndReached.Subscribe([&] { ++arrivals; });
    follower.Play();
    // At 10 units a second this makes 11 units: 10 to the end and 1 back, so 0.9. What is left of
    // the step after the turn must not be lost.
    t_.Frames(66);  // 1.1 s: the end, then a tenth of the way back
    EXPECT_EQ(arrivals, 1);
    // The follower changes its own direction field when it turns, so a caller's setting does not
    // last in this mode.
    EXPECT_EQ(follower.direction, SplineFollower::Direction::Backward);
    EXPECT_NEAR(follower.Percent(), 0.9f, 1e-3f);
    ExpectNear(follower.transform().Forward(), vec3(0, 0, -1), 1e-3f, "faces the way back");
    t_.Frames(60);  // 2.1 s: the start, and a tenth out again
    EXPECT_EQ(arrivals, 2);
    EXPECT_EQ(follower.direction, SplineFollower::Direction::Forward);
    EXPECT_NEAR(follower.Percent(), 0.1f, 1e-3f);
    EXPECT_TRUE(follower.IsPlaying());
}

TEST_F(SplineTest, LoopStartsOverFromTheOtherEnd) {
    auto& path = MakePath({{0, 0, 0}, {0, 0, 10}});
    auto& follower = MakeFollower(path, 10.f);
    follower.wrapMode = SplineFollower::WrapMode::Loop;
    int arrivals = 0;
    follower.EndReached.Subscribe([&] { ++arrivals; });
    follower.Play();
    // Makes 12.5 units on a path of 10. The 2.5 beyond the end carry over to 0.25, and the
    // direction stays as it was.
    t_.Frames(75);  // 1.25 s
    EXPECT_EQ(arrivals, 1);
    EXPECT_NEAR(follower.Percent(), 0.25f, 1e-3f);
    EXPECT_EQ(follower.direction, SplineFollower::Direction::Forward);
}

TEST_F(SplineTest, AStoppedOrDisabledFollowerStaysPut) {
    auto& path = MakePath({{0, 0, 0}, {0, 0, 10}});
    auto& follower = MakeFollower(path, 10.f);
    follower.SetPercent(0.5f);
    ExpectNear(follower.transform().Position(), vec3(0, 0, 5), 1e-4f, "set percent moves it at once");
    t_.Frames(30);
    EXPECT_FLOAT_EQ(follower.Percent(), 0.5f) << "not playing yet";
    follower.Play();
    // Disabling pauses the movement but does not cancel Play: once enabled again it goes on
    // without a new call, 1 unit in 6 frames, from 0.5 to 0.6.
    follower.SetEnabled(false);
    t_.Frames(30);
    EXPECT_FLOAT_EQ(follower.Percent(), 0.5f) << "disabled";
    follower.SetEnabled(true);
    t_.Frames(6);
    EXPECT_NEAR(follower.Percent(), 0.6f, 1e-3f);
    follower.Stop();
    t_.Frames(30);
    EXPECT_NEAR(follower.Percent(), 0.6f, 1e-3f);
}

TEST_F(SplineTest, AnAuthoredFollowerPlaysOnStart) {
    // Needed before the scene is built, as the JSON names its components by their registered type
    // names.
    engine::RegisterAnimationTypes(t_.runtime.Types());
    const std::string scene = "scenes/Patrol";
    // The process id keeps test processes that run side by side out of each other's folder.
    const auto root =
        std::filesystem::path(testing::TempDir()) / ("spline-content-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "scenes");
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before BuildScene reads it.
    std::ofstream(root / "scenes/Patrol.json") << R"({ "objects": [
      { "id": "patrol", "name": "Patrol", "position": [1, 0, 0],
        "components": [ { "type": "SplinePath", "points": [[0, 0, 16], [0, 0, 22]] } ] },
      { "name": "Guard", "components": [ { "type": "SplineFollower", "path": { "ref": "patrol" },
          "speed": 3, "direction": "Backward", "percent": 1, "playOnStart": true } ] } ] })";
    t_.runtime.Content().SetRoot(root);
    engine::ContentErrors errors;
    ASSERT_TRUE(t_.runtime.Content().BuildScene(scene, t_.scene, errors)) << engine::FormatErrors(errors);
    std::filesystem::remove_all(root);
    // One second at speed 3, backward from the end at z = 22, gives z = 19. The x of 1 comes from
    // the Patrol object's position, and playOnStart stands in for a call to Play.
    t_.Frames(60);
    auto* guard = t_.scene.FindRoot("Guard");
    ASSERT_NE(guard, nullptr);
    ExpectNear(guard->transform().Position(), vec3(1, 0, 19), 1e-3f);
    ExpectNear(guard->transform().Forward(), vec3(0, 0, -1), 1e-3f);
}

TEST_F(SplineTest, APathTooShortIsReported) {
    animation_test::LogCapture log;
    auto& path = MakePath({{1, 2, 3}});
    // The warning is looked for after a frame has run, so the capture has to exist before that.
    t_.Frame();
    EXPECT_EQ(log.Count("'Path' has 1 point(s); a path needs at least two"), 1);
    EXPECT_FLOAT_EQ(path.Length(), 0.f);
    // With a single point there is nothing to interpolate, so a percent half way along still gives
    // that point.
    ExpectNear(path.EvaluatePosition(0.5f), vec3(1, 2, 3), 1e-5f);
}

}  // namespace
