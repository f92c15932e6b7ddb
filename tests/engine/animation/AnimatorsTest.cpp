/*
 * Checks the Animators query helpers against a machine that goes from Run to Kick, before, during
 * and after the blend. While a blend runs, the "playing" queries answer false for both states and
 * the "transitioning" queries answer true for the target; once it ends, the target counts as
 * playing. Names and tags are asked separately and must agree.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/Animators.h"
#include "engine/scene/ContentReader.h"
#include "support/TestRuntime.h"

using engine::Animators;

namespace {

// Run (tagged "Move") cross-fades into a kick (tagged "Flying Kick") over 0.2 s.
const char* kController = R"({
  "parameters": [ { "name": "melee1", "type": "Trigger" } ],
  "states": [ { "name": "Run", "tag": "Move" }, { "name": "Kick", "tag": "Flying Kick", "loop": false } ],
  "transitions": [ { "from": "Run", "to": "Kick", "duration": 0.2, "conditions": [ { "parameter": "melee1" } ] } ]
})";

// One row of a sequence on a single animator. The trigger fires first, then the frames pass, then
// all eight answers are compared.
struct Moment {
    const char* when;
    bool fireTrigger;  // "melee1", before the frames
    int frames;        // since the previous moment
    bool playingRun, playingMoveTag, playingKick, playingKickTag;
    bool toKick, toKickTag, toRun, toMoveTag;
};

TEST(Animators, PlayingAndTransitioningSwapWhenTheBlendEnds) {
    testing_support::TestRuntime t;
    auto& animator = t.Create("Player").AddComponent<engine::Animator>();
    // No content library is passed, since the controller text refers to no other content.
    engine::ContentReader reader("test", t.runtime.Types(), nullptr);
    animator.SetController(engine::AnimatorController::Read(nlohmann::json::parse(kController), reader));
    ASSERT_FALSE(reader.HasErrors());

    // The 0.2 s blend takes 12 frames. The first of the 3 frames starts it, so the second row
    // looks at it 2 frames in; 12 more make 14, past its end.
    const std::vector<Moment> moments = {
        {"before the trigger", false, 1, true, true, false, false, false, false, false, false},
        {"blending into the kick", true, 3, false, false, false, false, true, true, false, false},
        {"after the blend", false, 12, false, false, true, true, false, false, false, false},
    };
    for (const auto& m : moments) {
        if (m.fireTrigger) animator.SetTrigger("melee1");
        t.Frames(m.frames);
        EXPECT_EQ(engine::Animators::IsPlayingAnimation(animator, "Run"), m.playingRun) << m.when;
        EXPECT_EQ(engine::Animators::IsPlayingAnimationTag(animator, "Move"), m.playingMoveTag) << m.when;
        EXPECT_EQ(engine::Animators::IsPlayingAnimation(animator, "Kick"), m.playingKick) << m.when;
        EXPECT_EQ(engine::Animators::IsPlayingAnimationTag(animator, "Flying Kick"), m.playingKickTag)
            << m.when;
        EXPECT_EQ(engine::Animators::IsTransitioningToAnimation(animator, "Kick"), m.toKick) << m.when;
        EXPECT_EQ(engine::Animators::IsTransitioningToAnimationTag(animator, "Flying Kick"), m.toKickTag)
            << m.when;
        EXPECT_EQ(engine::Animators::IsTransitioningToAnimation(animator, "Run"), m.toRun) << m.when;
        EXPECT_EQ(engine::Animators::IsTransitioningToAnimationTag(animator, "Move"), m.toMoveTag) << m.when;
    }
}

TEST(Animators, AnAnimatorWithoutAControllerPlaysNothing) {
    testing_support::TestRuntime t;
    // No controller is set and no frame runs, so the queries meet an animator with no state to
    // compare and have to answer false.
    const auto& animator = t.Create("Empty").AddComponent<engine::Animator>();
    EXPECT_FALSE(engine::Animators::IsPlayingAnimation(animator, ""));
    EXPECT_FALSE(engine::Animators::IsPlayingAnimationTag(animator, ""));
    EXPECT_FALSE(engine::Animators::IsTransitioningToAnimationTag(animator, ""));
}

}  // namespace
