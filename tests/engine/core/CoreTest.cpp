/*
 * Checks the core event, random, log and rotation helpers. The event tests change or destroy an
 * event from inside its own handlers, which pins down that a raise works on the handlers it
 * started with. The random generator and the log are shared by the whole program, so the tests
 * seed the one and put the other's switch and sink back before they end. The rotation tests
 * compare the effect of rotations and not their angles.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "support/PrintVectors.h"

TEST(Event, HandlersRunInOrderAndUnsubscribeTakesEffectNextRaise) {
    engine::Event<int> event;
    std::vector<int> seen;
    // Declared before the first handler, which captures it by reference and reads it only when
    // raised, after the second Subscribe has filled it in.
    engine::Event<int>::Token second = 0;
    event.Subscribe([&](int v) {
        seen.push_back(v);
        event.Unsubscribe(second);  // removed while raising: still called this time
    });
    second = event.Subscribe([&](int v) { seen.push_back(v * 10); });
    event(1);
    event(2);
    // The first raise calls both handlers, giving 1 and 10. The second finds just the first one,
    // giving 2, and its repeated Unsubscribe with the old token changes nothing.
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 2}));
    EXPECT_EQ(event.Count(), 1u);
}

// A button's click may close the screen that owns the button: the raise goes on with the handlers
// it started with, and one subscribed on the way is not among them.
TEST(Event, AHandlerMayDestroyTheEventItIsRaisedFrom) {
    auto event = std::make_unique<engine::Event<>>();
    std::vector<int> seen;
    event->Subscribe([&] {
        seen.push_back(1);
        event->Subscribe([&] { seen.push_back(3); });
        // The event is gone from here on while its raise is still running, so the raise must not
        // touch the event's own list to reach the second handler.
        event.reset();
    });
    event->Subscribe([&] { seen.push_back(2); });
    (*event)();
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST(Random, SameSeedSameSequence) {
    engine::Random::Seed(42);
    const float a = engine::Random::Value();
    const int b = engine::Random::Range(0, 100);
    // The same seed must repeat the sequence when the calls come in the same order: first Value,
    // then Range.
    engine::Random::Seed(42);
    EXPECT_EQ(engine::Random::Value(), a);
    EXPECT_EQ(engine::Random::Range(0, 100), b);
    for (int i = 0; i < 1000; ++i) {
        const int v = engine::Random::Range(3, 5);
        EXPECT_TRUE(v == 3 || v == 4);  // upper bound exclusive for ints
    }
}

TEST(Log, FormatsOwnerInBracketsAndHonoursTheSwitch) {
    std::vector<std::string> lines;
    engine::Log::SetSink([&](engine::Log::Level, const std::string& line) { lines.push_back(line); });
    engine::Log::SetEnabled(true);
    engine::Log::Info("GameController", "Level started");
    engine::Log::SetEnabled(false);
    engine::Log::Info("GameController", "hidden");
    engine::Log::SetEnabled(true);
    // The sink holds a reference to the local lines, so it must be removed before the test
    // returns.
    engine::Log::SetSink(nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"[GameController] Level started"}));
}

TEST(Log, NoticesAreWrittenWithTheLogOffOneLineEach) {
    std::vector<std::pair<engine::Log::Level, std::string>> lines;
    engine::Log::SetSink(
        [&](engine::Log::Level level, const std::string& line) { lines.emplace_back(level, line); });
    engine::Log::SetEnabled(false);
    engine::Log::Warning("PreferencesStore", "hidden");
    // Each line-break character becomes one space, so \n gives one and \r\n gives two.
    engine::Log::Notice("PreferencesStore", "/data/prefs\nfolder/prefs.json is corrupt;\r\nmoved aside");
    engine::Log::SetEnabled(true);
    engine::Log::SetSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, engine::Log::Level::Notice);
    EXPECT_EQ(lines[0].second,
              "[PreferencesStore] warning: /data/prefs folder/prefs.json is corrupt;  moved aside");
}

class EulerRoundTrip : public testing::TestWithParam<engine::vec3> {};

// Different angles can describe the same rotation, a yaw of 200 and one of -160 for example, so
// the angles are turned back into a quaternion and the two rotations are compared.
TEST_P(EulerRoundTrip, QuatToEulerInvertsEulerToQuat) {
    const engine::quat q = engine::EulerToQuat(GetParam());
    const engine::quat back = engine::EulerToQuat(engine::QuatToEuler(q));
    EXPECT_LT(engine::QuatAngle(q, back), 0.01f);
}

// A pitch of 90 is the special case: yaw and roll then turn about the same axis and cannot be told
// apart.
INSTANTIATE_TEST_SUITE_P(Table, EulerRoundTrip,
                         testing::Values(engine::vec3{0, 0, 0}, engine::vec3{30, 0, 0},
                                         engine::vec3{0, 200, 0}, engine::vec3{10, 20, 30},
                                         engine::vec3{89, 45, 0}, engine::vec3{-45, 270, 15},
                                         engine::vec3{90, 0, 0}));

// Each check would fail with yaw applied first. Yaw 90 would lay forward along the X axis, where
// pitch cannot move it, and right along the Z axis, where roll cannot, so y would stay 0 in both.
TEST(Math, EulerAppliesZThenXThenY) {
    // Pitch 90 then yaw 90: forward first points down, and yaw leaves it down.
    const engine::vec3 f = engine::EulerToQuat({90, 90, 0}) * engine::Vec3::Forward;
    EXPECT_NEAR(f.y, -1.f, 1e-5f);
    // Roll then yaw: right turns to up by roll, yaw does not move up.
    const engine::vec3 r = engine::EulerToQuat({0, 90, 90}) * engine::Vec3::Right;
    EXPECT_NEAR(r.y, 1.f, 1e-5f);
}
