/*
 * Plays small JSON controllers on a test runtime and checks what the animator sends out while time
 * advances. Each test reads a controller, gives it to an Animator, steps frames of chosen length,
 * and then looks at the calls its receiver component noted or at the parameter a curve drives.
 * Events are tested across loops, long frames, fades and receivers that disable or destroy the
 * animator during the call; curves are tested within a clip and through a fade.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnimationTestSupport.h"

using animation_test::EventRecorder;
using animation_test::LogCapture;
using animation_test::ReadController;
using engine::Animator;

namespace {

// Gives each event its index as argument, so the recorder's entries tell them apart: times {0.1,
// 0.35} are noted as "E:0" and "E:1".
std::string OneStateWithEvents(bool loop, float length, float speed, const std::vector<float>& times) {
    std::string events;
    for (size_t i = 0; i < times.size(); ++i) {
        events += (i ? ", " : "") + std::string(R"({ "time": )") + std::to_string(times[i]) +
                  R"(, "method": "E", "argument": ")" + std::to_string(i) + R"(" })";
    }
    return R"({ "states": [ { "name": "S", "loop": )" + std::string(loop ? "true" : "false") +
           R"(, "speed": )" + std::to_string(speed) + R"(, "clip": { "length": )" + std::to_string(length) +
           R"(, "events": [ )" + events + " ] } } ] }";
}

struct PassCase {
    const char* name;
    bool loop;
    float length;
    float speed;
    std::vector<float> eventTimes;
    std::vector<double> frames;  // frame deltas
    // In the order of eventTimes; the test checks as many events as there are entries here.
    std::vector<int> fired;      // times each event fired
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const PassCase& c, std::ostream* os) {
    *os << c.name;
}

// With the default delta, 60 frames make one second.
std::vector<double> Frames(int count, double delta = 1.0 / 60.0) {
    return std::vector<double>(count, delta);
}

class EventPasses : public testing::TestWithParam<PassCase> {};

TEST_P(EventPasses, EachEventFiresOncePerPass) {
    const PassCase& c = GetParam();
    testing_support::TestRuntime t;
    auto& object = t.Create("Dancer");
    auto& recorder = object.AddComponent<EventRecorder>();
    auto& animator = object.AddComponent<Animator>();
    animator.SetController(
        ReadController(t.runtime, OneStateWithEvents(c.loop, c.length, c.speed, c.eventTimes)));
    for (const double delta : c.frames) t.Frame(delta);
    for (size_t i = 0; i < c.fired.size(); ++i) {
        const auto count = std::count(recorder.calls.begin(), recorder.calls.end(), "E:" + std::to_string(i));
        EXPECT_EQ(count, c.fired[i]) << "event " << i << " at " << c.eventTimes[i];
    }
}

// LoopingPasses plays 1 s of a 0.5 s clip, two passes. In FrameSkipsPastTheWrap the first 0.3 s
// crosses 0.1; the second runs over 0.35 to 0.6, which wraps to 0.1 and reaches the first event
// again, so {2, 1}. SinglePass has an event exactly at the clip's end that must fire once and not
// repeat while the state stays there. EventAtTheStart stops at 0.83 s, before a wrap could fire it
// again. BackwardPlayback covers 1 down to 0.5, which meets 0.75 but not 0.25.
INSTANTIATE_TEST_SUITE_P(
    Clips, EventPasses,
    testing::Values(PassCase{"LoopingPasses", true, 0.5f, 1.f, {0.1f, 0.35f}, Frames(60), {2, 2}},
                    PassCase{"SinglePass", false, 0.5f, 1.f, {0.1f, 0.5f}, Frames(120), {1, 1}},
                    PassCase{"FrameSkipsPastAnEvent", true, 0.5f, 1.f, {0.1f}, {0.3}, {1}},
                    PassCase{"FrameSkipsPastTheWrap", true, 0.5f, 1.f, {0.1f, 0.35f}, {0.3, 0.3}, {2, 1}},
                    PassCase{"EventAtTheStartFiresOnEntry", true, 1.f, 1.f, {0.f}, Frames(50), {1}},
                    PassCase{"BackwardPlayback", true, 1.f, -1.f, {0.75f, 0.25f}, Frames(30), {1, 0}}),
    [](const testing::TestParamInfo<PassCase>& info) { return std::string(info.param.name); });

TEST(AnimationEvents, CallTheNamedMethodWithItsArgument) {
    testing_support::TestRuntime t;
    auto& object = t.Create("Fighter");
    auto& recorder = object.AddComponent<EventRecorder>();
    auto& animator = object.AddComponent<Animator>();
    animator.SetController(ReadController(t.runtime, R"({ "states": [ { "name": "Kick", "clip": { "length": 1,
        "events": [ { "time": 0.2, "method": "OnMelee", "argument": "RightFoot" },
                    { "time": 0.3, "method": "OnSlomo" } ] } } ] })"));
    // 0.5 s: past both events but short of the loop, which would repeat them. An event without an
    // argument arrives with an empty one, hence "OnSlomo:".
    t.Frames(30);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"OnMelee:RightFoot", "OnSlomo:"}));
}

TEST(AnimationEvents, StopOnceTheirStateIsLeft) {
    testing_support::TestRuntime t;
    auto& object = t.Create("Fighter");
    auto& recorder = object.AddComponent<EventRecorder>();
    auto& animator = object.AddComponent<Animator>();
    animator.SetController(ReadController(t.runtime, R"({
      "parameters": [ { "name": "cancel", "type": "Trigger" } ],
      "defaultState": "Attack",
      "states": [
        { "name": "Attack", "loop": false, "clip": { "length": 1, "events": [
            { "time": 0.2, "method": "OnHit", "argument": "early" },
            { "time": 0.6, "method": "OnHit", "argument": "late" } ] } },
        { "name": "Idle", "clip": { "length": 1, "events": [ { "time": 0.1, "method": "OnIdle" } ] } } ],
      "transitions": [ { "from": "Attack", "to": "Idle", "duration": 0.5,
                         "conditions": [ { "parameter": "cancel" } ] } ] })"));
    t.Frames(24);  // 0.4 s into the attack
    // The fade lasts from 0.4 s to 0.9 s of Attack, so the late hit at 0.6 s falls within it and
    // must stay silent. Idle, the state being entered, does fire its own event meanwhile, and one
    // second is too short for a second OnIdle at 1.1 s.
    animator.SetTrigger("cancel");
    t.Frames(60);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"OnHit:early", "OnIdle:"}))
        << "the late hit lies inside the fade out of Attack";
}

TEST(AnimationEvents, AnEventNobodyAnswersIsReportedOnce) {
    LogCapture log;
    testing_support::TestRuntime t;
    auto& object = t.Create("Runner");
    // The recorder declines the event and no other component is there to take it, so it counts as
    // unanswered.
    object.AddComponent<EventRecorder>().answer = false;
    auto& animator = object.AddComponent<Animator>();
    animator.SetController(
        ReadController(t.runtime, R"({ "states": [ { "name": "Run", "clip": { "length": 0.25,
                        "events": [ { "time": 0.1, "method": "OnStpe" } ] } } ] })"));
    // One second is four passes of the 0.25 s clip, so the unanswered event comes up four times
    // but is logged once.
    t.Frames(60);
    EXPECT_EQ(log.Count("'Runner': no component answers the animation event 'OnStpe'"), 1);
}

// Switches the animator off from inside an event, as a ragdoll hit would.
class Stopper : public engine::Component {
  public:
    std::vector<std::string> calls;
    bool OnAnimationEvent(std::string_view method, std::string_view) override {
        calls.emplace_back(method);
        // Happens while the animator is still in the middle of sending its events.
        GetComponent<Animator>()->SetEnabled(false);
        return true;
    }
};

TEST(AnimationEvents, AnAnimatorSwitchedOffByAnEventFiresNoMore) {
    testing_support::TestRuntime t;
    auto& object = t.Create("Enemy");
    auto& stopper = object.AddComponent<Stopper>();
    auto& animator = object.AddComponent<Animator>();
    animator.SetController(ReadController(t.runtime, R"({ "states": [ { "name": "S", "clip": { "length": 1,
        "events": [ { "time": 0.1, "method": "First" }, { "time": 0.2, "method": "Second" } ] } } ] })"));
    // A single frame crosses both events, so Second is already due when First switches the
    // animator off. The frames after it show that it is not sent late either.
    t.Frame(0.3);
    t.Frames(60);
    EXPECT_EQ(stopper.calls, std::vector<std::string>{"First"});
}

// Takes its whole object (animator included) away at once on the first event it hears.
class Vanisher : public engine::Component {
  public:
    // Points to a list owned by the test, because the component is gone by the time the result is
    // read. It must be set before the first event arrives.
    std::vector<std::string>* heard = nullptr;
    bool OnAnimationEvent(std::string_view method, std::string_view) override {
        // Noted before the destruction: after DestroyImmediate this component no longer exists, so
        // nothing below may touch its members.
        heard->push_back(std::string(method));
        engine::Runtime::Current()->DestroyImmediate(gameObject());
        return true;
    }
};

TEST(AnimationEvents, AReceiverMayDestroyTheAnimatorMidDispatch) {
    testing_support::TestRuntime t;
    std::vector<std::string> heard;
    auto& object = t.Create("Crate");
    object.AddComponent<Vanisher>().heard = &heard;
    object.AddComponent<Animator>().SetController(ReadController(t.runtime, R"({ "states": [ { "name": "S",
        "clip": { "length": 1, "events": [ { "time": 0.1, "method": "Break" }, { "time": 0.2, "method": "Fall" } ] }
        } ] })"));
    // Both events fall into this frame, so the animator is destroyed with Fall still to come. The
    // test must not use object from here on.
    t.Frame(0.3);
    t.Frames(3);
    EXPECT_EQ(heard, std::vector<std::string>{"Break"});
}

// In Kick the curve rises from 0 to 1 at 0.5 s and falls back to 0; in Hold its single key keeps
// it at 1. Idle has no clip, so there the parameter returns to its default of 0. The "stop"
// trigger both enters and leaves Hold, and only the way out is a fade.
const char* kKick = R"({
  "parameters": [ { "name": "kick", "type": "Trigger" }, { "name": "stop", "type": "Trigger" },
                  { "name": "kickVelocity", "type": "Float", "default": 0 } ],
  "states": [
    { "name": "Idle" },
    { "name": "Kick", "loop": false, "clip": { "length": 1,
      "curves": [ { "parameter": "kickVelocity", "keys": [[0, 0], [0.5, 1], [1, 0]] } ] } },
    { "name": "Hold", "clip": { "length": 1, "curves": [ { "parameter": "kickVelocity", "keys": [[0, 1]] } ] } } ],
  "transitions": [
    { "from": "Idle", "to": "Kick", "conditions": [ { "parameter": "kick" } ] },
    { "from": "Kick", "to": "Idle", "exitTime": 1 },
    { "from": "Idle", "to": "Hold", "conditions": [ { "parameter": "stop" } ] },
    { "from": "Hold", "to": "Idle", "duration": 0.5, "conditions": [ { "parameter": "stop" } ] } ] })";

TEST(AnimationCurves, DriveTheirParameterThroughTheClip) {
    testing_support::TestRuntime t;
    auto& animator = t.Create("Player").AddComponent<Animator>();
    animator.SetController(ReadController(t.runtime, kKick));
    animator.SetTrigger("kick");
    t.Frame();  // Kick entered at its start
    struct Case {
        int frames;
        float value;
        const char* state;
    };
    // Frame counts add up from row to row: after 15, 30 and 45 frames the clip is at 0.25, 0.5 and
    // 0.75 s, giving 0.5, 1 and 0.5. The last row ends past 1 s, where the exit time has led back
    // to Idle.
    const std::vector<Case> cases = {
        {0, 0.f, "Kick"}, {15, 0.5f, "Kick"}, {15, 1.f, "Kick"}, {15, 0.5f, "Kick"}, {20, 0.f, "Idle"}};
    for (const auto& c : cases) {
        t.Frames(c.frames);
        EXPECT_NEAR(animator.GetFloat("kickVelocity"), c.value, 1e-3f) << c.state;
        EXPECT_EQ(animator.CurrentStateInfo().name, c.state);
    }
}

TEST(AnimationCurves, OwnTheirParameterAndBlendInAFade) {
    testing_support::TestRuntime t;
    auto& animator = t.Create("Player").AddComponent<Animator>();
    animator.SetController(ReadController(t.runtime, kKick));
    animator.SetTrigger("stop");
    t.Frames(2);
    // Written from outside while Hold plays; the next frame's curve value of 1 replaces the 9.
    animator.SetFloat("kickVelocity", 9.f);
    t.Frame();
    EXPECT_FLOAT_EQ(animator.GetFloat("kickVelocity"), 1.f) << "the clip writes it every frame";
    animator.SetTrigger("stop");
    // Takes the trigger and starts the fade, so the 15 frames that follow are 0.25 s of its 0.5 s:
    // half of 1 plus half of 0 is 0.5.
    t.Frame();
    t.Frames(15);  // half of the fade to Idle, which has no curve: half way to the default
    EXPECT_NEAR(animator.GetFloat("kickVelocity"), 0.5f, 1e-3f);
}

}  // namespace
