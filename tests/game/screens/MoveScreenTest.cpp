/*
 * Boots the main scene headless and checks the move screen's joystick: which view a cohort gets,
 * which objects the two contexts share, and how the graphic fades and moves with a finger. Every
 * test starts with Boot(), since the accessors dereference the session and the screen it waits
 * for. Tests about touches, fades or the knob then call ShowMoveScreen(), feed fingers through
 * Input::Current() and read the result back from the containers. Frames have to be run between an
 * input and the check on it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/di/Container.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/services/TestDirectory.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/input/DynamicJoystick.h"
#include "game/input/IJoystickController.h"
#include "game/input/InputController.h"
#include "game/input/InputFilterController.h"
#include "game/input/JoystickView.h"
#include "game/input/OldJoystickView.h"
#include "game/publisher/sdk/ConsentPrompt.h"
#include "game/screens/MoveScreenController.h"
#include "game/shared/Settings.h"
#include "game/shared/WorldStylingModel.h"
#include "game/worlds/WorldController.h"
#include "scenario/GameSession.h"

namespace {

using engine::vec2;

// Well inside the move screen, away from the main menu's button.
constexpr vec2 kTouch{540.f, 1200.f};

// The shipped main scene, booted headless for a cohort.
class MoveScreenTest : public testing::Test {
  protected:
    // Declared before session, which is built on its path, so it is destroyed after it.
    engine::testing_support::TestDirectory directory;
    std::unique_ptr<scenario::GameSession> session;

    // Up to the main scene running; the level behind the menu does not matter here.
    void Boot(const std::string& cohort) {
        // The cohort is set before the first frame runs, so the scene comes up with it already
        // chosen.
        session = std::make_unique<scenario::GameSession>(directory.Path());
        session->Sdk().SetCohort(cohort);
        const bool up = session->RunUntil(
            [this] {
                auto* screen = session->Find<game::MoveScreenController>();
                return screen && screen->GetContainer() && session->Find<game::InputController>();
            },
            600);
        // ASSERT_TRUE in a helper leaves the helper, not the test, so callers wrap Boot() in
        // ASSERT_NO_FATAL_FAILURE; otherwise they would go on to dereference a screen that did not
        // come up.
        ASSERT_TRUE(up) << "the main scene did not come up";
        session->Frames(2);
    }

    game::MoveScreenController& Screen() { return *session->Find<game::MoveScreenController>(); }
    engine::Container& ScreenContext() { return *Screen().GetContainer(); }
    // The main scene's context: the move screen's context hangs under it.
    engine::Container& MainContext() { return *ScreenContext().Parent(); }
    game::DynamicJoystick& Joystick() { return ScreenContext().Resolve<game::DynamicJoystick>(); }
    // The group the views fade: the one on the joystick's graphic.
    engine::CanvasGroup& GraphicGroup() {
        return *ScreenContext()
                    .Resolve<engine::RectTransform>("Joystick")
                    .gameObject()
                    .GetComponent<engine::CanvasGroup>();
    }
    const game::Settings& Tuning() { return MainContext().Resolve<game::Settings>(); }

    // The move screen up, with what covers it at start-up (the consent prompt, the fade) out of the way.
    void ShowMoveScreen() {
        // The prompt is answered only if one is up. The toggles below are instant, and the frames
        // after them let the views react before a test reads them.
        if (game::ConsentPrompt* consent = session->Sdk().ShownConsentPrompt()) consent->Answer(true);
        MainContext().Resolve<game::ScreenController>("Fade").Toggle(false, true).Done();
        Screen().Toggle(true, true).Done();
        session->Frames(2);
    }
    // Assumes 60 frames a second. The cast drops any fraction and two extra frames make up for it:
    // 0.5 s runs 32 frames, so a fade of that length has ended by the check.
    void Seconds(float seconds) { session->Frames(static_cast<int>(seconds * 60.f) + 2); }
};

struct CohortCase {
    // Becomes part of the test's name, so it has to be unique in the suite and made of letters,
    // digits or underscores.
    const char* name;
    const char* cohort;
    bool old;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const CohortCase& c, std::ostream* os) {
    *os << c.name;
}

class JoystickTemplate : public MoveScreenTest, public testing::WithParamInterface<CohortCase> {};

TEST_P(JoystickTemplate, IsPickedByTheCohortAndPlacedUnderTheScreensFirstGrandchild) {
    ASSERT_NO_FATAL_FAILURE(Boot(GetParam().cohort));
    engine::GameObject& joystick = Joystick().gameObject();
    // Both views are looked for, so a joystick carrying the two at once fails as well as one with
    // the wrong view.
    EXPECT_EQ(joystick.GetComponent<game::OldJoystickView>() != nullptr, GetParam().old);
    EXPECT_EQ(joystick.GetComponent<game::JoystickView>() != nullptr, !GetParam().old);
    EXPECT_EQ(joystick.transform().Parent(), &Screen().transform().GetChild(0).GetChild(0));
    EXPECT_EQ(Screen().JoystickView(), &ScreenContext().Resolve<game::AbstractJoystickView>());
}

INSTANTIATE_TEST_SUITE_P(MoveScreen, JoystickTemplate,
                         testing::Values(CohortCase{"NoCohort", "", false},
                                         CohortCase{"OtherCohort", "NoBonusEndGame", false},
                                         CohortCase{"OldControls", "OldControls", true}),
                         [](const testing::TestParamInfo<CohortCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(MoveScreenTest, MainSceneSteersWithTheMoveScreensJoystickAndFilter) {
    ASSERT_NO_FATAL_FAILURE(Boot(""));
    // Compares addresses: the parent context has to hand out the very objects of the move screen's
    // context, or the scene would steer with a joystick the player does not touch.
    EXPECT_EQ(&MainContext().Resolve<game::IJoystickController>(),
              &ScreenContext().Resolve<game::IJoystickController>());
    EXPECT_EQ(&MainContext().Resolve<game::InputFilterController>(),
              &ScreenContext().Resolve<game::InputFilterController>());

    ShowMoveScreen();
    auto* input = session->Find<game::InputController>();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->transform().Parent()->gameObject().Name(), "Default Controllers");
    engine::Input::Current()->FingerDown(1, kTouch);
    session->Frames(2);
    EXPECT_TRUE(input->IsTouching());
    // A drag of 100 straight up has no sideways part, so the direction should be close to (0, 1);
    // the check accepts a y above 0.9.
    engine::Input::Current()->FingerMove(1, kTouch + vec2(0.f, 100.f));
    session->Frames(2);
    EXPECT_GT(MainContext().Resolve<game::IJoystickController>().Direction().y, 0.9f);
}

TEST_F(MoveScreenTest, NewControlsDimTheJoystickWhileTouchingAndPutItBackAfter) {
    ASSERT_NO_FATAL_FAILURE(Boot(""));
    ShowMoveScreen();
    auto& graphic = ScreenContext().Resolve<engine::RectTransform>("Joystick");
    const vec2 rest = graphic.AnchoredPosition();
    EXPECT_FLOAT_EQ(GraphicGroup().Alpha(), 1.f);

    engine::Input::Current()->FingerDown(1, kTouch);
    Seconds(Tuning().joystickFadeTime);
    EXPECT_NEAR(GraphicGroup().Alpha(), Tuning().joystickFadeOnTouch, 1e-3f);
    EXPECT_NE(graphic.AnchoredPosition(), rest);

    engine::Input::Current()->FingerUp(1, kTouch);
    Seconds(Tuning().joystickFadeTime);
    EXPECT_NEAR(GraphicGroup().Alpha(), 1.f, 1e-3f);
    EXPECT_EQ(graphic.AnchoredPosition(), rest);
}

TEST_F(MoveScreenTest, OldControlsShowTheJoystickOnlyWhileAFingerIsDown) {
    ASSERT_NO_FATAL_FAILURE(Boot("OldControls"));
    ShowMoveScreen();
    EXPECT_FLOAT_EQ(GraphicGroup().Alpha(), 0.f);

    engine::Input::Current()->FingerDown(1, kTouch);
    Seconds(Tuning().joystickOldFadeTime);
    EXPECT_NEAR(GraphicGroup().Alpha(), 1.f, 1e-3f);

    engine::Input::Current()->FingerUp(1, kTouch);
    // Three frames after the release the graphic must still be partly visible, which tells a fade
    // from a jump to zero.
    session->Frames(3);
    EXPECT_GT(GraphicGroup().Alpha(), 0.f);
    Seconds(Tuning().joystickOldFadeTime);
    EXPECT_NEAR(GraphicGroup().Alpha(), 0.f, 1e-3f);
}

TEST_F(MoveScreenTest, JoystickGraphicHidesAtOnceOrFadesInOverFourTenths) {
    ASSERT_NO_FATAL_FAILURE(Boot(""));
    ShowMoveScreen();
    // Taken by type from the screen's container; the touch tests read GraphicGroup() instead,
    // which is found through the name "Joystick".
    engine::CanvasGroup& group = ScreenContext().Resolve<engine::CanvasGroup>();
    Screen().SetJoystickGraphicEnabled(false, true);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.f);
    EXPECT_FALSE(Screen().IsJoystickGraphicEnabled());

    Screen().SetJoystickGraphicEnabled(true, false);
    // 12 frames are 0.2 s, half of the 0.4 s in the test's name, so the alpha has to be strictly
    // between its ends. An instant change would fail here.
    session->Frames(12);
    EXPECT_GT(group.Alpha(), 0.f);
    EXPECT_LT(group.Alpha(), 1.f);
    Seconds(game::MoveScreenController::kJoystickGraphicFadeTime);
    EXPECT_FLOAT_EQ(group.Alpha(), 1.f);
}

TEST_F(MoveScreenTest, ShowingTheScreenResetsTheJoystickLook) {
    ASSERT_NO_FATAL_FAILURE(Boot("OldControls"));
    ShowMoveScreen();
    engine::Input::Current()->FingerDown(1, kTouch);
    Seconds(Tuning().joystickOldFadeTime);
    ASSERT_NEAR(GraphicGroup().Alpha(), 1.f, 1e-3f);
    engine::Input::Current()->FingerUp(1, kTouch);
    Screen().Toggle(false, true).Done();
    session->Frames(2);
    // Written by hand while the screen is hidden, so that the zero at the end comes from showing
    // the screen again and not from the finger-up fade.
    GraphicGroup().SetAlpha(1.f);

    Screen().Toggle(true, true).Done();
    Seconds(Tuning().joystickOldFadeTime);
    EXPECT_NEAR(GraphicGroup().Alpha(), 0.f, 1e-3f);
}

TEST_F(MoveScreenTest, KnobTakesTheCurrentWorldsAccentWhenTheScreenComesUp) {
    ASSERT_NO_FATAL_FAILURE(Boot(""));
    engine::Transform* knob = Joystick().transform().Find("Ring/Knob");
    ASSERT_NE(knob, nullptr);
    auto& image = *knob->gameObject().GetComponent<engine::Image>();
    // White first, so a knob that already had the accent at boot cannot pass without being
    // recoloured on show.
    image.SetColor(engine::Colors::White);

    ShowMoveScreen();

    const engine::Color accent =
        MainContext().Resolve<game::WorldController>().CurrentWorldStyle().accentColor;
    EXPECT_EQ(image.Color(), accent);
}

}  // namespace
