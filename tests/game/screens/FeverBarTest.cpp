/*
 * Builds a gameplay HUD with a fever bar and checks how its fill, scale and animation state
 * respond to the controller's calls. The fixture wires up the objects, shows the HUD at level 5
 * and waits until it has settled, so each test starts with an empty, idle bar. Progress is read
 * from the fill image, animations from the animator's current state, and longer effects through
 * promises whose frames are counted.
 */
#include <string>

#include <gtest/gtest.h>

#include "GameScreensWorld.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/ui/Image.h"
#include "game/screens/GameplayScreenController.h"

using screens_testing::GameScreensWorld;

namespace {

// The HUD with the shipped fever bar animator: a container around the bar,
// the bar (the animator's object) with its pulsing inner part and the fill.
struct FeverBar : GameScreensWorld {
    // These pointers are set in the constructor and refer to objects that belong to the test's
    // scene, so the fixture never frees them.
    game::GameplayScreenController* hud = nullptr;
    engine::Image* fill = nullptr;
    engine::Animator* animator = nullptr;

    FeverBar() {
        // Comes before the loading of the controller asset further down, which is made of these
        // animation types.
        engine::RegisterAnimationTypes(t.runtime.Types());
        // The callback receives the screen's object and controller and fills in the references the
        // controller works with, before the HUD is first shown.
        hud = &MakeScreen<game::GameplayScreenController>(
            "Gameplay", [this](engine::GameObject& o, game::GameplayScreenController& s) {
                s.levelText = &MakeLabel("Level", o);
                auto& container = MakeRect("Fever", &o, {640.f, 80.f});
                auto& bar = MakeRect("Bar", &container, {600.f, 40.f});
                auto& pulse = MakeRect("Pulse", &bar, {600.f, 40.f});
                fill = &MakeRect("Fill", &pulse, {600.f, 40.f}).AddComponent<engine::Image>();
                fill->imageType = engine::ImageType::Filled;
                fill->fillAmount = 0.f;
                animator = &bar.AddComponent<engine::Animator>();
                engine::ContentErrors problems;
                animator->SetController(t.runtime.Content().LoadAsset<engine::AnimatorController>(
                    "animations/FeverBar", problems));
                // A broken or missing asset is reported here with its own messages, instead of
                // showing up later as a wrong state.
                EXPECT_TRUE(problems.empty()) << engine::FormatErrors(problems);
                s.feverFillImage = fill;
                s.feverAnimator = animator;
                s.feverBar = bar.GetComponent<engine::RectTransform>();
                s.feverContainer = container.GetComponent<engine::RectTransform>();
            });
        // Set before the HUD is shown, so that the label already reads "LEVEL 5" when the first
        // test looks at it.
        levels->SetLevelProgression(5);
        FramesUntilSettled(hud->Toggle(true));
        Frames(1);
    }

    std::string State() const { return std::string(animator->CurrentStateInfo().name); }
    float ContainerScale() const { return hud->feverContainer->transform().LocalScale().x; }
};

}  // namespace

TEST_F(FeverBar, TheHudShowsTheLevelAndAnEmptyBarAtItsDefaultSize) {
    EXPECT_EQ(hud->levelText->GetText(), "LEVEL 5");
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.f);
    EXPECT_FLOAT_EQ(ContainerScale(), 1.f);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(FeverBar, ARisingFeverGlidesWithASmoothTimeOfAboutAnEighthOfASecondAndADropSnaps) {
    hud->SetFeverProgress(0.6f);
    Frames(1);
    const float firstFrame = fill->FillAmount();
    EXPECT_GT(firstFrame, 0.f);
    EXPECT_LT(firstFrame, 0.2f) << "no jump";
    Frames(9);  // 0.15 s, one smooth time: a critically damped spring is most of the way there
    EXPECT_GT(fill->FillAmount(), 0.6f * 0.5f);
    EXPECT_LT(fill->FillAmount(), 0.6f);
    // Another second is ample for the spring to settle, so the fill must now be within 0.01 of its
    // target.
    Frames(60);
    EXPECT_NEAR(fill->FillAmount(), 0.6f, 0.01f);

    // No frame passes between this call and the check, so a drop has to be applied by the call
    // itself. The frames after it would reveal speed left over from the climb to 0.6.
    hud->SetFeverProgress(0.2f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.2f) << "at once";
    Frames(5);
    EXPECT_NEAR(fill->FillAmount(), 0.2f, 1e-4f) << "no spring back from the old speed";
}

TEST_F(FeverBar, AFullBarPlaysItsCompletionOncePerShowing) {
    hud->SetFeverProgress(1.f);
    Frames(120);
    EXPECT_EQ(State(), "Full") << "completed, then holding full";
    // Moves the animator away from "Full" by hand while the progress stays at 1. If the completion
    // could fire twice, it would leave "Idle" again within the next 30 frames.
    animator->Play("Idle");
    Frames(30);
    EXPECT_EQ(State(), "Idle") << "the completion does not fire again while the HUD stays up";

    // Hiding and showing again starts a new showing, which must not carry over the full bar from
    // the last one.
    FramesUntilSettled(hud->Toggle(false));
    FramesUntilSettled(hud->Toggle(true));
    Frames(2);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.f) << "a HUD without a level shows no fever";
}

namespace {

struct TriggerCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture anything and get the HUD
    // as their argument.
    void (*play)(game::GameplayScreenController&);
    const char* state;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const TriggerCase& c, std::ostream* os) {
    *os << c.name;
}

// Each case gets a newly built and settled HUD, so no animation carries over from the case before.
class FeverTriggers : public FeverBar, public testing::WithParamInterface<TriggerCase> {};

}  // namespace

TEST_P(FeverTriggers, TheBonusSequencesCallsPlayTheBarsAnimations) {
    GetParam().play(*hud);
    // Twelve frames, about 0.2 s, let the animator enter the new state; "Reject" must also still
    // be playing by then.
    Frames(12);
    EXPECT_EQ(State(), GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, FeverTriggers,
    testing::Values(
        TriggerCase{"QuickPound", [](game::GameplayScreenController& h) { h.PlayFeverBarPoundQuick(); },
                    "Pound"},
        TriggerCase{"StopPounding", [](game::GameplayScreenController& h) { h.SetFeverBarStopPounding(); },
                    "Full"},
        TriggerCase{"Shake", [](game::GameplayScreenController& h) { h.ShakeFeverBar().Done(); }, "Reject"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeverBar, ActivatingSwellsTheBarAndHoldsTheContainerLargerUntilDeactivated) {
    const engine::Promise<> activated = hud->SetFeverBarActivated(true, false);
    // Looks at the bar in the middle of the activation, because its swelling is over by the time
    // the promise resolves.
    Frames(10);
    EXPECT_GT(hud->feverBar->transform().LocalScale().x, 1.1f) << "the bar swells";
    const int frames = FramesUntilSettled(activated);
    // The whole sequence lasts 0.75 s, or 45 frames. Ten have already passed, which leaves about
    // 35, so a bound of 30 has a little slack.
    EXPECT_GE(frames, 30) << "0.3 + 0.05 + 0.4 s";
    // The container keeps its larger scale after the promise has resolved, while the bar inside it
    // returns to 1; only deactivating brings the container back.
    EXPECT_NEAR(ContainerScale(), 1.2f, 1e-3f);
    EXPECT_NEAR(hud->feverBar->transform().LocalScale().x, 1.f, 1e-3f) << "the bar is back to its size";

    FramesUntilSettled(hud->SetFeverBarActivated(false, false));
    EXPECT_NEAR(ContainerScale(), 1.f, 1e-3f);

    FramesUntilSettled(hud->PlayHideFeverBar());
    EXPECT_NEAR(hud->feverBar->transform().LocalScale().x, 0.f, 1e-3f);
}

TEST_F(FeverBar, ShakingTheBarResolvesAfterHalfASecond) {
    const int frames = FramesUntilSettled(hud->ShakeFeverBar());
    // Half a second is 30 frames, with one frame allowed either way for where the end falls within
    // a step.
    EXPECT_GE(frames, 29);
    EXPECT_LE(frames, 31);
}
