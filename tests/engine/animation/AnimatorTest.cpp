/*
 * Drives an Animator through small state machines written as JSON and checks states, blend
 * weights, parameters, events and poses after a counted number of frames. The fixture builds a rig
 * with one child, Arm, and loads kMachine; some tests then replace it with a smaller controller. A
 * frame stands for 1/60 s, so durations turn into frame counts, and parameters set between frames
 * are acted on by the next one. Most checks read either the state infos or the arm's local
 * transform, where the blended pose ends up.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "engine/core/Time.h"

using animation_test::EventRecorder;
using animation_test::LogCapture;
using animation_test::ReadController;
using engine::Animator;

namespace {

// Each state holds the arm at its own x, so a pose tells which states blend and how.
const char* kMachine = R"({
  "parameters": [
    { "name": "attack", "type": "Trigger" }, { "name": "die", "type": "Trigger" },
    { "name": "guard", "type": "Bool" }, { "name": "speed", "type": "Float", "default": 0.25 },
    { "name": "stance", "type": "Int" }, { "name": "playback", "type": "Float", "default": 1 }
  ],
  "defaultState": "Idle",
  "states": [
    { "name": "Idle", "tag": "Calm",
      "clip": { "length": 1, "tracks": [ { "path": "Arm", "position": [[0, 0, 0, 0]] } ] } },
    { "name": "Attack", "tag": "Hit", "loop": false,
      "clip": { "length": 0.5, "tracks": [ { "path": "Arm", "position": [[0, 1, 0, 0]] } ] } },
    { "name": "Guard", "tag": "Calm",
      "clip": { "length": 1, "tracks": [ { "path": "Arm", "position": [[0, 2, 0, 0]] } ] } },
    { "name": "Run", "speedParameter": "playback",
      "clip": { "length": 1, "tracks": [ { "path": "Arm", "position": [[0, 3, 0, 0]] } ] } },
    { "name": "Dead", "loop": false,
      "clip": { "length": 1, "tracks": [ { "path": "Arm", "position": [[0, 4, 0, 0]] } ] } },
    { "name": "Stance", "clip": { "length": 1, "tracks": [ { "path": "Arm", "position": [[0, 5, 0, 0]] } ] } }
  ],
  "transitions": [
    { "from": "Idle", "to": "Attack", "duration": 0.1, "conditions": [ { "parameter": "attack" } ] },
    { "from": "Attack", "to": "Idle", "exitTime": 1, "duration": 0.1 },
    { "from": "Idle", "to": "Guard", "duration": 0.5, "conditions": [ { "parameter": "guard" } ] },
    { "from": "Guard", "to": "Idle", "duration": 0.1, "conditions": [ { "parameter": "guard", "mode": "False" } ] },
    { "from": "Idle", "to": "Run", "conditions": [ { "parameter": "speed", "mode": "Greater", "threshold": 0.5 } ] },
    { "from": "Run", "to": "Idle", "conditions": [ { "parameter": "speed", "mode": "Less", "threshold": 0.5 } ] },
    { "from": "Idle", "to": "Stance", "conditions": [ { "parameter": "stance", "mode": "Equals", "threshold": 2 } ] },
    { "from": "Stance", "to": "Idle", "conditions": [ { "parameter": "stance", "mode": "NotEqual", "threshold": 2 } ] },
    { "from": "Any", "to": "Dead", "duration": 0.2, "conditions": [ { "parameter": "die" } ] }
  ]
})";

class AnimatorTest : public testing::Test {
  protected:
    void SetUp() override {
        arm_ = &t_.Create("Arm", &root_.transform()).transform();
        // Runs after the arm exists, so the tracks with path "Arm" have a transform to drive.
        animator_.SetController(ReadController(t_.runtime, kMachine));
    }
    // The time scale is global and PlaybackRates changes it, so it is put back to 1 before the
    // next test runs.
    void TearDown() override { engine::Time::SetTimeScale(1.f); }

    // A kMachine clip has a single key, [time, x, y, z], so x names the state: 0 Idle, 1 Attack, 2
    // Guard, 3 Run, 4 Dead, 5 Stance. A value in between is a weighted mix of two poses.
    float ArmX() const { return arm_->LocalPosition().x; }
    // Copied into a std::string so that EXPECT_EQ against a const char* compares the text and not
    // the pointers.
    std::string Current() const { return std::string(animator_.CurrentStateInfo().name); }
    std::string Next() const { return std::string(animator_.NextStateInfo().name); }

    // Declared first because root_ and animator_ are created through it while the fixture is being
    // constructed. Moving it below them would break their initializers.
    testing_support::TestRuntime t_;
    engine::GameObject& root_ = t_.Create("Rig");
    engine::Transform* arm_ = nullptr;
    Animator& animator_ = root_.AddComponent<Animator>();
};

// One row of a running script: act is applied first, or skipped when null, then the frames pass,
// then the state names are compared. Rows build on each other, so a changed frame count shifts the
// rows after it.
struct Step {
    const char* what;
    std::function<void(Animator&)> act;
    int frames;
    const char* current;
    const char* next;  // "" when no cross-fade runs
};

TEST_F(AnimatorTest, TriggerTransitionExitTimeAndBack) {
    // The frame that takes a transition leaves the new state at time 0. Attack lasts 0.5 s, or 30
    // frames: after the next 9 and 15 frames it stands at 24 and still plays, and 10 more bring it
    // to 34. That is past the exit at 30 but inside the 6 frame fade back, so Idle shows as the
    // next state.
    const std::vector<Step> steps = {
        {"starts in the default state", nullptr, 1, "Idle", ""},
        {"a trigger starts the cross-fade", [](Animator& a) { a.SetTrigger("attack"); }, 1, "Idle", "Attack"},
        {"the cross-fade ends", nullptr, 9, "Attack", ""},
        {"the attack plays on before its exit time", nullptr, 15, "Attack", ""},
        {"its exit time fades back", nullptr, 10, "Attack", "Idle"},
        {"back in the default state", nullptr, 10, "Idle", ""},
        {"a transition from Any", [](Animator& a) { a.SetTrigger("die"); }, 1, "Idle", "Dead"},
        {"a state's own transitions wait for the cross-fade", [](Animator& a) { a.SetTrigger("attack"); }, 3,
         "Idle", "Dead"},
        {"nothing leaves the end state", nullptr, 20, "Dead", ""},
        {"Any does not re-enter the state it leads to", [](Animator& a) { a.SetTrigger("die"); }, 5, "Dead",
         ""},
    };
    for (const auto& step : steps) {
        if (step.act) step.act(animator_);
        t_.Frames(step.frames);
        EXPECT_EQ(Current(), step.current) << step.what;
        EXPECT_EQ(Next(), step.next) << step.what;
        // A non-empty next name and IsInTransition must agree. The std::string makes this a
        // comparison of text.
        EXPECT_EQ(animator_.IsInTransition(), std::string(step.next) != "") << step.what;
    }
    // Triggers that no transition could take are still waiting.
    EXPECT_TRUE(animator_.GetBool("attack"));
    EXPECT_TRUE(animator_.GetBool("die"));
    // Dead has run 3 + 20 + 5 = 28 frames of its 1 s clip, about 0.47. Had the last trigger
    // restarted it, at most 5 frames, about 0.08, would show.
    EXPECT_GT(animator_.CurrentStateInfo().normalizedTime, 0.3f) << "Dead was not restarted";
}

TEST_F(AnimatorTest, ConditionKindsChooseTheirStates) {
    struct Case {
        const char* what;
        std::function<void(Animator&)> set;
        std::function<void(Animator&)> unset;
        const char* state;
    };
    // The thresholds are 0.5 for speed and 2 for stance, so 0.8 and 2 open the way out of Idle
    // while 0.2 and 3 open the way back. Every case must end in Idle, as the next one starts from
    // there.
    const std::vector<Case> cases = {
        {"bool true / false", [](Animator& a) { a.SetBool("guard", true); },
         [](Animator& a) { a.SetBool("guard", false); }, "Guard"},
        {"float greater / less", [](Animator& a) { a.SetFloat("speed", 0.8f); },
         [](Animator& a) { a.SetFloat("speed", 0.2f); }, "Run"},
        {"int equals / not equal", [](Animator& a) { a.SetInteger("stance", 2); },
         [](Animator& a) { a.SetInteger("stance", 3); }, "Stance"},
    };
    for (const auto& c : cases) {
        c.set(animator_);
        // Longer than the slowest fade here, the 0.5 s or 30 frames into Guard.
        t_.Frames(40);
        EXPECT_EQ(Current(), c.state) << c.what;
        c.unset(animator_);
        t_.Frames(40);
        EXPECT_EQ(Current(), "Idle") << c.what;
    }
}

TEST_F(AnimatorTest, BoolsFloatsAndIntsPersistWhileTriggersAreConsumed) {
    animator_.SetBool("guard", true);
    animator_.SetFloat("playback", 0.7f);
    animator_.SetInteger("stance", 7);
    // Both attack and guard now open a way out of Idle. The trigger check below holds only if
    // Attack wins, since Guard has no transition on attack and is not left while guard is true.
    // The Attack transition is the one listed first.
    animator_.SetTrigger("attack");
    t_.Frames(60);
    EXPECT_TRUE(animator_.GetBool("guard"));
    EXPECT_FLOAT_EQ(animator_.GetFloat("playback"), 0.7f);
    EXPECT_EQ(animator_.GetInteger("stance"), 7);
    EXPECT_FALSE(animator_.GetBool("attack")) << "the transition that fired took the trigger";
    EXPECT_FLOAT_EQ(animator_.GetFloat("speed"), 0.25f) << "authored default";
}

TEST_F(AnimatorTest, CrossFadeWeightsFollowTheDuration) {
    t_.Frame();
    animator_.SetBool("guard", true);
    t_.Frame();  // the 0.5 s fade from x = 0 to x = 2 starts here
    struct Case {
        int framesSinceStart;
        float progress;
        float x;
        bool fading;
    };
    // Progress is frames / 60 / 0.5 and x is twice that: 6 frames give 0.1 s, progress 0.2 and x =
    // 0.4. The fade ends at 30 frames, so 31 is the first row past it, and progress then reads 0.
    const std::vector<Case> cases = {{6, 0.2f, 0.4f, true},
                                     {15, 0.5f, 1.0f, true},
                                     {24, 0.8f, 1.6f, true},
                                     {31, 0.f, 2.f, false},
                                     {45, 0.f, 2.f, false}};
    int elapsed = 0;
    for (const auto& c : cases) {
        // The rows count from the start of the fade, so just the difference to the previous row is
        // run.
        t_.Frames(c.framesSinceStart - elapsed);
        elapsed = c.framesSinceStart;
        EXPECT_EQ(animator_.IsInTransition(), c.fading) << "frame " << c.framesSinceStart;
        EXPECT_NEAR(animator_.TransitionProgress(), c.progress, 1e-3f) << "frame " << c.framesSinceStart;
        EXPECT_NEAR(ArmX(), c.x, 1e-3f) << "frame " << c.framesSinceStart;
    }
}

TEST_F(AnimatorTest, QueriesDuringAndAfterABlend) {
    animator_.SetBool("guard", true);
    t_.Frames(10);
    EXPECT_TRUE(animator_.CurrentStateInfo().IsName("Idle"));
    EXPECT_TRUE(animator_.CurrentStateInfo().IsTag("Calm"));
    EXPECT_TRUE(animator_.NextStateInfo().IsName("Guard"));
    // The first of the 10 frames starts the fade with Guard at time 0, which leaves 9 frames of
    // its 1 s clip.
    EXPECT_NEAR(animator_.NextStateInfo().normalizedTime, 9.f / 60.f, 1e-4f);
    t_.Frames(30);
    EXPECT_TRUE(animator_.CurrentStateInfo().IsName("Guard"));
    EXPECT_FALSE(animator_.NextStateInfo().Valid());
    EXPECT_FALSE(animator_.IsInTransition());
}

TEST_F(AnimatorTest, AnyStateInterruptsACrossFadeFromThePoseAsItStands) {
    animator_.SetBool("guard", true);
    t_.Frames(16);  // half way from x = 0 to x = 2
    const float before = ArmX();
    ASSERT_NEAR(before, 1.f, 0.05f);
    animator_.SetTrigger("die");
    t_.Frame();
    // The interrupted fade's target counts as the current state from here on, although the pose is
    // still the half-way mix and not Guard's own.
    EXPECT_EQ(Current(), "Guard");
    EXPECT_EQ(Next(), "Dead");
    EXPECT_NEAR(ArmX(), before, 0.1f) << "no jump when the fade is interrupted";
    t_.Frames(6);  // half of the 0.2 s fade from x = 1 towards x = 4
    // Starting from the mix gives 1 + 0.5 * (4 - 1) = 2.5. Starting from Guard's own x = 2 would
    // give 3 and fall outside the tolerance.
    EXPECT_NEAR(ArmX(), 2.5f, 0.1f);
    t_.Frames(10);
    EXPECT_EQ(Current(), "Dead");
    EXPECT_NEAR(ArmX(), 4.f, 1e-4f);
}

TEST_F(AnimatorTest, ResetReturnsToTheDefaultStateAndClearsTriggers) {
    animator_.SetBool("guard", true);
    t_.Frames(40);
    ASSERT_EQ(Current(), "Guard");
    animator_.SetTrigger("die");
    animator_.SetTrigger("attack");
    // Takes effect at once: the checks that follow run without a frame in between. Both triggers
    // are still pending here, because no frame has passed since they were set.
    animator_.Reset();
    EXPECT_EQ(Current(), "Idle");
    EXPECT_FALSE(animator_.IsInTransition());
    EXPECT_FLOAT_EQ(animator_.CurrentStateInfo().normalizedTime, 0.f);
    EXPECT_FALSE(animator_.GetBool("die"));
    EXPECT_FALSE(animator_.GetBool("attack"));
    EXPECT_TRUE(animator_.GetBool("guard")) << "bools keep their values";
    t_.Frame();
    EXPECT_EQ(Next(), "Guard") << "and still drive the machine";
}

TEST_F(AnimatorTest, PlaybackRates) {
    struct Case {
        const char* what;
        float animatorSpeed;
        float timeScale;
        Animator::UpdateMode mode;
        float playback;  // the Run state's speed parameter
        float expected;  // Run's normalized time after 30 frames
    };
    // The expected value is 0.5 s times animator speed, playback and, in Normal mode, the time
    // scale. For "speed parameter" that is 0.5 * 2 = 1, and the full pass must read as 1 instead
    // of wrapping to 0.
    const std::vector<Case> cases = {
        {"plain", 1.f, 1.f, Animator::UpdateMode::Normal, 1.f, 0.5f},
        {"animator speed", 0.5f, 1.f, Animator::UpdateMode::Normal, 1.f, 0.25f},
        {"speed parameter", 1.f, 1.f, Animator::UpdateMode::Normal, 2.f, 1.f},
        {"scaled time", 1.f, 0.5f, Animator::UpdateMode::Normal, 1.f, 0.25f},
        {"unscaled time", 1.f, 0.5f, Animator::UpdateMode::UnscaledTime, 1.f, 0.5f},
    };
    // Above the 0.5 threshold, as the transition from Run to Idle would otherwise fire and end the
    // measurement.
    animator_.SetFloat("speed", 0.8f);  // keeps Run playing
    for (const auto& c : cases) {
        animator_.speed = c.animatorSpeed;
        animator_.updateMode = c.mode;
        engine::Time::SetTimeScale(c.timeScale);
        animator_.SetFloat("playback", c.playback);
        // Restarts Run from time 0 even when it is already playing, so the cases don't add up.
        // Unlike a transition, whose first frame leaves the new state at 0, all 30 frames count
        // here.
        animator_.Play("Run");
        t_.Frames(30);
        EXPECT_NEAR(animator_.CurrentStateInfo().normalizedTime, c.expected, 1e-3f) << c.what;
    }
}

TEST_F(AnimatorTest, LoopingExitTimeWaitsForThePointInThePass) {
    const auto controller = ReadController(t_.runtime, R"({
      "parameters": [ { "name": "go", "type": "Bool" } ],
      "states": [ { "name": "Loop" }, { "name": "After" } ],
      "transitions": [ { "from": "Loop", "to": "After", "exitTime": 0.5,
                         "conditions": [ { "parameter": "go" } ] } ] })");
    // Takes the place of the machine from SetUp. No defaultState is given, so the first listed
    // state is the one that starts.
    animator_.SetController(controller);
    t_.Frames(36);  // 0.6 s: past this pass's exit point
    animator_.SetBool("go", true);
    // The condition is true and 0.5 has been passed once, yet the exit must wait for 1.5 s, where
    // the second pass reaches its half. A plain test for time >= 0.5 would have left at once.
    t_.Frames(36);  // 1.2 s
    EXPECT_EQ(Current(), "Loop");
    t_.Frames(24);  // 1.6 s: the next pass went through 0.5
    EXPECT_EQ(Current(), "After");
}

TEST_F(AnimatorTest, ChannelsAClipLeavesOutTakeTheRestPose) {
    const auto controller = ReadController(t_.runtime, R"({
      "states": [ { "name": "Lift", "clip": { "length": 1, "tracks": [
                    { "path": "Arm", "position": [[0, 0, 1, 0]] } ] } } ] })");
    // Scale and rotation are set before the controller and the first frame, so they are the rest
    // pose expected back below.
    arm_->SetLocalScale({2.f, 2.f, 2.f});
    arm_->SetLocalEulerAngles({0.f, 30.f, 0.f});
    const engine::quat rest = arm_->LocalRotation();
    animator_.SetController(controller);
    t_.Frame();
    arm_->SetLocalEulerAngles({80.f, 10.f, 5.f});  // as if thrown about by the ragdoll
    arm_->SetLocalScale({1.f, 1.f, 1.f});
    t_.Frame();
    // The clip drives position alone. Rotation and scale come back from the rest pose, so whatever
    // moved the limb in the meantime does not stick.
    EXPECT_NEAR(engine::QuatAngle(arm_->LocalRotation(), rest), 0.f, 0.01f);
    EXPECT_FLOAT_EQ(arm_->LocalScale().x, 2.f);
    EXPECT_FLOAT_EQ(arm_->LocalPosition().y, 1.f);
}

// A limb the clip holds still is not written again, so neither it nor what hangs below it looks
// moved to the physics; a limb moved by something else is still put back.
TEST_F(AnimatorTest, AHeldPoseIsWrittenOnlyWhenTheLimbStrays) {
    const auto controller = ReadController(t_.runtime, R"({
      "states": [ { "name": "Hold", "clip": { "length": 1, "tracks": [
                    { "path": "Arm", "position": [[0, 0, 1, 0]], "rotation": [[0, 0, 30, 0]] } ] } } ] })");
    engine::Transform& hand = t_.Create("Hand", arm_).transform();
    animator_.SetController(controller);
    t_.Frame();
    // Taken after the first frame, which has to write the pose. From then on an unchanged version
    // means that nothing was written.
    const uint64_t written = arm_->Version();
    const uint64_t handVersion = hand.WorldVersion();
    t_.Frames(5);
    EXPECT_EQ(arm_->Version(), written);
    EXPECT_EQ(hand.WorldVersion(), handVersion);
    // The clip's value has not changed, so the animator must compare against the transform itself
    // and not just against what it wrote last.
    arm_->SetLocalPosition({3.f, 0.f, 0.f});
    t_.Frame();
    EXPECT_FLOAT_EQ(ArmX(), 0.f);
    EXPECT_FLOAT_EQ(arm_->LocalPosition().y, 1.f);
    EXPECT_NE(hand.WorldVersion(), handVersion);
}

TEST_F(AnimatorTest, DisabledAnimatorNeitherMovesNorFiresEvents) {
    const auto controller = ReadController(t_.runtime, R"({
      "states": [ { "name": "Wave", "clip": { "length": 1,
        "tracks": [ { "path": "Arm", "position": [[0, 0, 0, 0], [1, 1, 0, 0]] } ],
        "events": [ { "time": 0.5, "method": "OnWave" } ] } } ] })");
    auto& recorder = root_.AddComponent<EventRecorder>();
    animator_.SetController(controller);
    // Stops at about 0.2, well before the event at 0.5. The 60 disabled frames would have crossed
    // it.
    t_.Frames(12);
    const float x = ArmX();
    const float time = animator_.CurrentStateInfo().normalizedTime;
    animator_.SetEnabled(false);
    t_.Frames(60);
    EXPECT_FLOAT_EQ(ArmX(), x);
    EXPECT_FLOAT_EQ(animator_.CurrentStateInfo().normalizedTime, time);
    EXPECT_TRUE(recorder.calls.empty());
    animator_.SetEnabled(true);
    // Adds 0.4 to the kept time and so crosses 0.5 once. Playback resumes where it stopped and
    // does not catch up on the disabled second.
    t_.Frames(24);
    EXPECT_NEAR(animator_.CurrentStateInfo().normalizedTime, time + 0.4f, 1e-3f);
    EXPECT_EQ(recorder.calls.size(), 1u);
}

TEST_F(AnimatorTest, UnknownParametersAreReportedOnceAndReadAsZero) {
    LogCapture log;
    animator_.SetFloat("sped", 1.f);
    // The second call with the same unknown name must add no further warning, which is why the
    // count below is 1.
    animator_.SetFloat("sped", 2.f);
    EXPECT_FLOAT_EQ(animator_.GetFloat("sped"), 0.f);
    animator_.SetBool("speed", true);
    // Setting by id is checked against the parameter's type just as setting by name is.
    animator_.SetTrigger(Animator::StringToHash("guard"));
    EXPECT_EQ(log.Count("no parameter 'sped'"), 1);
    EXPECT_EQ(log.Count("'speed' is a Float, not a Bool"), 1);
    EXPECT_EQ(log.Count("is a Bool, not a Trigger"), 1);
    // The mistyped SetBool was refused, so the authored default is still there.
    EXPECT_FLOAT_EQ(animator_.GetFloat("speed"), 0.25f);
}

TEST_F(AnimatorTest, ParametersByIdMatchParametersByName) {
    const int id = Animator::StringToHash("speed");
    animator_.SetFloat(id, 0.9f);
    EXPECT_FLOAT_EQ(animator_.GetFloat("speed"), 0.9f);
    // One frame is enough because the transition from Idle to Run gives no duration, so there is
    // no fade to wait for.
    t_.Frame();
    EXPECT_EQ(Current(), "Run");
}

}  // namespace
