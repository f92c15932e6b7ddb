/*
 * Puts single menu and HUD widgets into a game world and checks what a player would notice: bar
 * widths, label texts, scales, colours, alphas, haptic pulses and which objects are switched on.
 * Objects that get injected stay inactive until the injection is done and are activated
 * afterwards. The tests then change the data model, fire a signal or press something, and step
 * frames by hand at 60 a second until an animation is due to have ended. Values read without a
 * frame in between pin down what a call does at once.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldText.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "game/economy/UpgradeController.h"
#include "game/input/TouchEventProvider.h"
#include "game/level/LevelTestSupport.h"
#include "game/screens/GameScreensWorld.h"
#include "game/screens/ScaleScreenElementAnimator.h"
#include "game/shared/LevelStartSignal.h"
#include "game/tutorial/TextHintEffect.h"
#include "game/tutorial/TutorialView.h"
#include "game/widgets/ExclamationMarkView.h"
#include "game/widgets/FadeView.h"
#include "game/widgets/HapticToggleView.h"
#include "game/widgets/LevelIncreaseView.h"
#include "game/widgets/LevelProgressView.h"
#include "game/widgets/ProgressView.h"
#include "game/widgets/ResponsiveButton.h"
#include "game/widgets/RotationView.h"
#include "game/widgets/SettingsToggleView.h"
#include "game/widgets/UpgradeView.h"
#include "game/widgets/WorldProgressView.h"

using screens_testing::GameScreensWorld;

namespace {

struct ProgressCase {
    const char* name;
    game::ProgressView::Modes mode;
    // In Fill mode a fraction of the bar, in Size mode a width in units: 0.1 holds the fill at a
    // tenth, 100 holds it at 100 of the 600 units.
    float minimum;
    bool ignoreMinimum;
    bool instantly;
    float progress;
    // The fill's own x scale, which the Size width has to make up for: half of 600 is 300, and at
    // scale 2 a width of 150 covers it.
    float fillScaleX;
    float bar;  // the fill fraction (Fill) or the fill's width (Size) at the end
    const char* label;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const ProgressCase& c, std::ostream* os) {
    *os << c.name;
}

// A 600-unit track with a fill and a percentage label.
class ProgressBar : public GameScreensWorld, public testing::WithParamInterface<ProgressCase> {
  public:
    game::ProgressView* view = nullptr;
    engine::RectTransform* fill = nullptr;
    engine::Image* image = nullptr;

    // No frame is stepped here, because the test sets the mode, minimum and scale first and then
    // runs the first frame itself.
    void SetUp() override {
        auto& track = MakeRect("Track", nullptr, {600.f, 40.f});
        auto& fillObject = MakeRect("Fill", &track, {600.f, 40.f});
        fill = fillObject.GetComponent<engine::RectTransform>();
        image = &fillObject.AddComponent<engine::Image>();
        image->imageType = engine::ImageType::Filled;
        view = &track.AddComponent<game::ProgressView>();
        view->fill = fill;
        view->text = &MakeLabel("Percent", track);
    }
    // The two modes leave their result in different places, so the case's mode picks the value to
    // compare.
    float Bar() const {
        return GetParam().mode == game::ProgressView::Modes::Fill ? image->FillAmount() : fill->sizeDelta.x;
    }
};

}  // namespace

TEST_P(ProgressBar, MovesToTheProgressNeverBelowItsMinimumWhileTheLabelCountsAlong) {
    const ProgressCase& c = GetParam();
    view->mode = c.mode;
    view->minimum = c.minimum;
    fill->transform().SetLocalScale({c.fillScaleX, 1.f, 1.f});
    Frames(1);

    const engine::Promise<> moved = view->UpdateProgress(c.progress, c.instantly, c.ignoreMinimum);
    // An instant update hands back a promise that is already settled, while an animated one has to
    // be pending before the first frame.
    EXPECT_EQ(moved.IsPending(), !c.instantly);
    if (!c.instantly) {
        Frames(9);
        EXPECT_GT(view->OldProgress(), 0.f) << "the label is on its way";
        EXPECT_LT(view->OldProgress(), c.progress);
    }
    FramesUntilSettled(moved);
    EXPECT_NEAR(Bar(), c.bar, 1e-3f);
    // The label tells the true progress even where the bar is held: at 0.05 with a minimum of 0.1
    // the bar stands at 0.1 and the text reads 5%.
    EXPECT_EQ(view->text->GetText(), c.label);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgressBar,
                         testing::Values(ProgressCase{"FillHeldAtItsMinimum", game::ProgressView::Modes::Fill,
                                                      0.1f, false, false, 0.05f, 1.f, 0.1f, "5%"},
                                         ProgressCase{"FillIgnoringTheMinimum",
                                                      game::ProgressView::Modes::Fill, 0.1f, true, false,
                                                      0.05f, 1.f, 0.05f, "5%"},
                                         ProgressCase{"FillAtOnce", game::ProgressView::Modes::Fill, 0.f,
                                                      false, true, 0.25f, 1.f, 0.25f, "25%"},
                                         ProgressCase{"SizeHalf", game::ProgressView::Modes::Size, 0.f, false,
                                                      false, 0.5f, 1.f, 300.f, "50%"},
                                         ProgressCase{"SizeOfAStretchedFill", game::ProgressView::Modes::Size,
                                                      0.f, false, true, 0.5f, 2.f, 150.f, "50%"},
                                         ProgressCase{"SizeHeldAtItsMinimum", game::ProgressView::Modes::Size,
                                                      100.f, false, true, 0.1f, 1.f, 100.f, "10%"}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

struct WorldBar : GameScreensWorld {
    game::WorldProgressView* view = nullptr;
    engine::RectTransform* fill = nullptr;

    WorldBar() {
        // Five levels in the world make each one worth 0.2 of the bar, or 120 of the 600 units,
        // well above the 30-unit minimum.
        gameSettings.levelsPerWorld = {5};
        auto& root = MakeRect("World Progress", nullptr, {800.f, 200.f});
        root.SetActive(false);
        auto& track = MakeRect("Track", &root, {600.f, 40.f});
        fill = MakeRect("Fill", &track, {600.f, 40.f}).GetComponent<engine::RectTransform>();
        // The mode is left at its default, and Fraction() relies on that default being the one
        // that changes the width.
        auto& bar = track.AddComponent<game::ProgressView>();
        bar.fill = fill;
        bar.minimum = 30.f;
        view = &root.AddComponent<game::WorldProgressView>();
        view->progressView = &bar;
        view->worldStart = &MakeRect("Start", &root).AddComponent<engine::Image>();
        view->worldEnd = &MakeRect("End", &root).AddComponent<engine::Image>();
        view->worldStartText = &MakeLabel("Start Label", root);
        view->worldEndText = &MakeLabel("End Label", root);
        container.InjectGameObject(root);
        root.SetActive(true);
        Frames(1);
    }
    float Fraction() const { return fill->sizeDelta.x / 600.f; }
};

}  // namespace

TEST_F(WorldBar, RightAfterANewWorldTheLastProgressIsNothingEvenBelowTheMinimum) {
    dataModel->SetLevelsCompletedSinceNewWorld(0);
    // With true the bar may drop below its minimum, with false it is kept at 30 units, a twentieth
    // of the track. Both calls act at once, without a frame.
    view->SetToLast(true);
    EXPECT_FLOAT_EQ(Fraction(), 0.f);
    view->SetToLast(false);
    EXPECT_FLOAT_EQ(fill->sizeDelta.x, 30.f) << "the minimum shows a sliver";
}

TEST_F(WorldBar, UpdatingToTheCurrentLevelRunsFromThePreviousProgressToTheCurrentOne) {
    dataModel->SetLevelsCompletedSinceNewWorld(3);
    const engine::Promise<> moved = view->UpdateToCurrent();
    // The bar jumps back to the previous level before any frame: with 3 of 5 done, 2 / 5 = 0.4 is
    // the start and 3 / 5 = 0.6 the end.
    EXPECT_NEAR(Fraction(), 0.4f, 1e-3f);
    FramesUntilSettled(moved);
    EXPECT_NEAR(Fraction(), 0.6f, 1e-3f);
}

TEST_F(WorldBar, TheLastWorldLeadsBackToTheFirstInTheWorldsColours) {
    dataModel->SetWorldIndex(2);
    // Red on world 0 makes the wrap-around visible: from index 2 the end of the bar has to take
    // its label and its colour from the first world. The refresh is called by hand because the
    // colour changes after the view was set up.
    gameSettings.worlds[0].accentColor = {1.f, 0.f, 0.f, 1.f};
    view->UpdateIconsAndLabels();
    EXPECT_EQ(view->worldStartText->GetText(), "SNOW");
    EXPECT_EQ(view->worldEndText->GetText(), "CITY");
    EXPECT_EQ(view->worldEnd->Color(), engine::Color(1.f, 0.f, 0.f, 1.f));
}

namespace {

struct MarkCase {
    const char* name;
    float hideAfter;  // seconds after it was asked to show; < 0: never hidden
    bool pulses;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const MarkCase& c, std::ostream* os) {
    *os << c.name;
}

class AttentionMark : public GameScreensWorld, public testing::WithParamInterface<MarkCase> {};

}  // namespace

TEST_P(AttentionMark, PopsInThenPulsesAndAHideDuringThePopShrinksItAwayForGood) {
    auto& mark = MakeRect("Mark", nullptr, {64.f, 64.f}).AddComponent<game::ExclamationMarkView>();
    Frames(1);
    EXPECT_FLOAT_EQ(mark.transform().LocalScale().x, 0.f) << "hidden at first";

    mark.SetShow(true);
    // At 0.3 s the pop is still running, so the hide has to win over an animation under way and
    // over the pulse that would follow it.
    if (GetParam().hideAfter >= 0.f) {
        Seconds(GetParam().hideAfter);
        mark.SetShow(false);
    }
    float smallest = 10.f;
    float largest = 0.f;
    for (int frame = 0; frame < 150; ++frame) {
        Frames(1);
        // The first 60 frames, one second, are left to the pop or the shrinking; the other 90, or
        // 1.5 s, are long enough to meet both ends of a pulse between 1 and 1.5.
        if (frame < 60) continue;
        smallest = std::min(smallest, mark.transform().LocalScale().x);
        largest = std::max(largest, mark.transform().LocalScale().x);
    }
    if (GetParam().pulses) {
        EXPECT_NEAR(smallest, 1.f, 0.05f);
        EXPECT_NEAR(largest, 1.5f, 0.05f);
    } else {
        // A largest scale of 0 over the whole window shows that the pulse did not start again
        // after the hide.
        EXPECT_FLOAT_EQ(largest, 0.f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AttentionMark,
                         testing::Values(MarkCase{"Shown", -1.f, true},
                                         MarkCase{"HiddenWhilePopping", 0.3f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// The main menu's upgrade button with its cost, title, one label that
// switches looks and its attention mark; upgrades from 10 coins up by 1.25.
struct UpgradeButton : GameScreensWorld {
    game::UpgradeController* upgrades = nullptr;
    game::UpgradeView* view = nullptr;
    engine::Button* button = nullptr;

    UpgradeButton() {
        // The cost settings come before the controller is created, and the controller is bound
        // before the view is injected, so it is in the container by then.
        gameSettings.upgradeInitialCost = 10.f;
        gameSettings.upgradeBase = 1.25f;
        upgrades = &container.InstantiateComponentOnNewGameObject<game::UpgradeController>();
        container.BindInstance(*upgrades);
        // 12 coins pay for one upgrade at 10 and leave 2, too few for the second, so a single
        // press shows both states of the button.
        dataModel->SetCurrency(12);
        auto& object = MakeRect("Upgrade", nullptr, {400.f, 200.f});
        object.SetActive(false);
        object.AddComponent<engine::Image>();
        button = &object.AddComponent<engine::Button>();
        view = &object.AddComponent<game::UpgradeView>();
        view->costText = &MakeLabel("Cost", object);
        view->titleText = &MakeLabel("Title", object);
        view->fontSwitchTexts = {view->costText};
        view->enabledFont = {1.f, 1.f, 1.f, 1.f};
        view->disabledFont = {0.5f, 0.5f, 0.5f, 1.f};
        view->exclamationMarkView =
            &MakeRect("Mark", &object, {64.f, 64.f}).AddComponent<game::ExclamationMarkView>();
        container.InjectGameObject(object);
        object.SetActive(true);
        Frames(2);
    }
};

}  // namespace

TEST_F(UpgradeButton, ShowsThePriceAndLevelAndTakesPressesOnlyWhileThePlayerCanPay) {
    EXPECT_EQ(view->costText->GetText(), "10");
    EXPECT_EQ(view->titleText->GetText(), "POWER LV 1");
    EXPECT_TRUE(button->Interactable());
    EXPECT_TRUE(view->exclamationMarkView->Show());
    EXPECT_EQ(view->costText->Color(), view->enabledFont);

    button->Click();
    EXPECT_EQ(dataModel->Currency(), 2);
    EXPECT_EQ(dataModel->PunchLevel(), 2);
    // The second price is 10 x 1.25 = 12.5, shown as the whole number 13. No frame is stepped
    // after the click, so model, labels and button have to follow within it.
    EXPECT_EQ(view->costText->GetText(), "13");
    EXPECT_EQ(view->titleText->GetText(), "POWER LV 2");
    EXPECT_FALSE(button->Interactable()) << "the currency fell below the next price";
    EXPECT_FALSE(view->exclamationMarkView->Show());
    EXPECT_EQ(view->costText->Color(), view->disabledFont);

    dataModel->SetCurrency(13);
    EXPECT_TRUE(button->Interactable()) << "exactly the price is enough";
}

namespace {

// The settings drop-down: a toggle, its panel (open at y = -200, closed at
// y = 200) with the vibration switch, and the game area's touch surface.
struct SettingsMenu : GameScreensWorld {
    engine::Toggle* toggle = nullptr;
    engine::Toggle* vibration = nullptr;
    engine::RectTransform* panel = nullptr;
    game::TouchEventProvider* gameArea = nullptr;
    game::SettingsToggleView* view = nullptr;
    // The two sprites are both built from nullptr and told apart by identity, so each must be an
    // object of its own.
    std::shared_ptr<engine::Sprite> on = std::make_shared<engine::Sprite>(nullptr);
    std::shared_ptr<engine::Sprite> off = std::make_shared<engine::Sprite>(nullptr);

    SettingsMenu() {
        gameArea = &MakeRect("Game Area").AddComponent<game::TouchEventProvider>();
        auto& object = MakeRect("Settings", nullptr, {120.f, 120.f});
        object.SetActive(false);
        object.AddComponent<engine::Image>();
        toggle = &object.AddComponent<engine::Toggle>();
        toggle->isOn = false;
        auto& options = MakeRect("Options", &object, {300.f, 300.f});
        panel = options.GetComponent<engine::RectTransform>();
        auto& vibrationObject = MakeRect("Vibration", &options, {200.f, 100.f});
        vibrationObject.AddComponent<engine::Image>();
        vibration = &vibrationObject.AddComponent<engine::Toggle>();
        auto& haptic = vibrationObject.AddComponent<game::HapticToggleView>();
        haptic._onSprite = on;
        haptic._offSprite = off;
        view = &object.AddComponent<game::SettingsToggleView>();
        view->_touchEventProvider = gameArea;
        view->_options = panel;
        view->_onAnchorPosition = -200.f;
        view->_offAnchorPosition = 200.f;
        view->_duration = 0.25f;
        view->vibrationToggle = vibration;
        // The saved choice is made before injection and activation, as the vibration switch is
        // expected to start from it.
        dataModel->SetIsHapticEnabled(false);
        container.InjectGameObject(object);
        object.SetActive(true);
        Frames(1);
    }
};

}  // namespace

TEST_F(SettingsMenu, StartsClosedOpensOnTheToggleAndClosesWhenTheGameAreaIsTouched) {
    EXPECT_FALSE(panel->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(panel->anchoredPosition.y, 200.f);

    toggle->SetIsOn(true);
    // The panel is switched on at once so that its slide can be seen, while the position takes
    // 0.25 s to arrive; waiting 0.3 s leaves a few frames of slack.
    EXPECT_TRUE(panel->gameObject().ActiveSelf());
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(panel->anchoredPosition.y, -200.f);

    gameArea->PointerDown();
    EXPECT_FALSE(toggle->IsOn());
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(panel->anchoredPosition.y, 200.f);
    EXPECT_FALSE(panel->gameObject().ActiveSelf()) << "switched off once closed";

    // Another touch must not flip the toggle back on or replay the slide; a panel switched on
    // again would show within these two frames.
    gameArea->PointerDown();
    Frames(2);
    EXPECT_FALSE(panel->gameObject().ActiveSelf()) << "a closed panel stays closed";
}

TEST_F(SettingsMenu, TheVibrationSwitchStartsAtTheSavedChoiceAndChangesItAndTheFeedback) {
    // The vibration switch sits in the panel, which starts switched off, so the menu is opened
    // first to make the switch active.
    toggle->SetIsOn(true);
    auto* picture = vibration->GetComponent<engine::Image>();
    EXPECT_FALSE(vibration->IsOn());
    EXPECT_EQ(picture->Sprite(), off);

    vibration->SetIsOn(true);
    // One switch drives two places that must agree: the stored choice and the feedback controller.
    // Both, and the picture, follow within the same call.
    EXPECT_TRUE(dataModel->IsHapticEnabled());
    EXPECT_TRUE(feedback->IsHapticEnabled());
    EXPECT_EQ(picture->Sprite(), on);

    vibration->SetIsOn(false);
    EXPECT_FALSE(dataModel->IsHapticEnabled());
    EXPECT_FALSE(feedback->IsHapticEnabled());
    EXPECT_EQ(picture->Sprite(), off);
}

namespace {

struct IncreaseCase {
    const char* name;
    bool showIncrease;
    // The text right after the toggle, before any frame: the level before the current one when the
    // increase is to be shown.
    const char* firstText;
    float seconds;  // until the element's toggle resolves
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const IncreaseCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelLabel : public GameScreensWorld, public testing::WithParamInterface<IncreaseCase> {};

}  // namespace

TEST_P(LevelLabel, CountsUpFromTheLevelJustWonOnlyWhenAsked) {
    levels->SetLevelProgression(5);
    auto& object = MakeRect("Level Label", nullptr, {400.f, 100.f});
    object.SetActive(false);
    auto& label = object.AddComponent<game::LevelIncreaseView>();
    label.levelText = &MakeLabel("Text", object);
    // At 0 the plain label resolves with no frame to wait for, so the 1.7 s of the other case
    // belong to the count-up alone.
    label.animationDuration = 0.f;
    object.AddComponent<game::ScaleScreenElementAnimator>();
    container.InjectGameObject(object);
    object.SetActive(true);
    label.SetShowLevelIncreased(GetParam().showIncrease);

    const engine::Promise<> shown = label.Toggle(true, false);
    EXPECT_EQ(label.levelText->GetText(), GetParam().firstText);
    const int frames = FramesUntilSettled(shown);
    EXPECT_NEAR(frames / 60.f, GetParam().seconds, 0.05f);
    EXPECT_EQ(label.levelText->GetText(), "level 5");
    EXPECT_NEAR(object.transform().LocalScale().x, 1.f, 1e-4f);
    EXPECT_EQ(Pulses(engine::HapticType::HeavyImpact), GetParam().showIncrease ? 1u : 0u);
    // The request is used up by the one showing and has to be set again for another count-up.
    EXPECT_FALSE(label.ShowLevelIncreased()) << "played once";
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelLabel,
                         testing::Values(IncreaseCase{"Plain", false, "level 5", 0.f},
                                         IncreaseCase{"Increased", true, "level 4", 1.7f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameScreensWorld, APressedButtonPunchesOnRealTimeAndPulsesLightly) {
    auto& object = MakeRect("Button", nullptr, {300.f, 120.f});
    object.SetActive(false);
    object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<engine::Button>();
    object.AddComponent<game::ResponsiveButton>();
    container.InjectGameObject(object);
    object.SetActive(true);
    Frames(1);
    // At a twentieth of normal speed, a punch on game time would be barely 0.02 s along after the
    // 26 frames below; on real time those are 0.43 s, just past its 0.4 s.
    engine::Time::SetTimeScale(0.05f);

    button.Click();
    Frames(6);
    EXPECT_GT(std::abs(object.transform().LocalScale().x - 1.f), 0.01f) << "punching";
    Frames(20);
    EXPECT_NEAR(object.transform().LocalScale().x, 1.f, 1e-3f) << "0.4 s of real time";
    EXPECT_EQ(Pulses(engine::HapticType::LightImpact), 1u);
}

TEST_F(GameScreensWorld, AFadeTintFadesInToItsAuthoredAlphaAndSwitchesOffOnceFadedOut) {
    auto& object = MakeRect("Tint");
    object.AddComponent<engine::Image>().color = {0.f, 0.f, 0.f, 0.6f};
    auto& fade = object.AddComponent<game::FadeView>();

    fade.Fade(true, 0.5f);
    const auto* image = object.GetComponent<engine::Image>();
    // The fade in starts from clear at once, although the image was authored at 0.6.
    EXPECT_FLOAT_EQ(image->Color().a, 0.f);
    Seconds(0.6f);
    EXPECT_NEAR(image->Color().a, 0.6f, 1e-3f);
    // Asking again while faded in must not restart from 0, which would make the tint flicker.
    fade.Fade(true, 0.5f);
    EXPECT_NEAR(image->Color().a, 0.6f, 1e-3f) << "already faded in";
    fade.Fade(false, 0.5f);
    Seconds(0.6f);
    EXPECT_NEAR(image->Color().a, 0.f, 1e-3f);
    EXPECT_FALSE(object.ActiveSelf());
}

namespace {

struct SpinCase {
    const char* name;
    bool scaledTime;
    float degreesAfterASecond;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const SpinCase& c, std::ostream* os) {
    *os << c.name;
}

class Spin : public GameScreensWorld, public testing::WithParamInterface<SpinCase> {};

}  // namespace

// Both cases run 60 frames, one second, at half speed: 90 degrees a second gives 45 on scaled and
// 90 on unscaled time.
TEST_P(Spin, TurnsAtItsSpeedOnTheChosenClock) {
    auto& object = t.Create("Coin");
    auto& spin = object.AddComponent<game::RotationView>();
    spin.speed = 90.f;
    spin.scaledTime = GetParam().scaledTime;
    engine::Time::SetTimeScale(0.5f);
    Frames(60);
    const engine::vec3 forward = object.transform().Rotation() * engine::vec3(0.f, 0.f, 1.f);
    // The heading is read from where +z points after the turn: atan2(x, z) is the angle about the
    // y axis. An unscaled frame turns 1.5 degrees, so the tolerance of 1 is less than a single
    // frame's turn.
    const float degrees = glm::degrees(std::atan2(forward.x, forward.z));
    EXPECT_NEAR(degrees, GetParam().degreesAfterASecond, 1.f);
}

INSTANTIATE_TEST_SUITE_P(Clocks, Spin,
                         testing::Values(SpinCase{"Scaled", true, 45.f}, SpinCase{"Unscaled", false, 90.f}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// Two hints of a level: the first shown at the level's start, the second
// after it; each a card with its canvas group.
struct Hints : GameScreensWorld {
    game::TutorialView* first = nullptr;
    game::TutorialView* second = nullptr;

    Hints() {
        // The signal is declared before the hints are injected and activated, so the bus knows it
        // by the time they may subscribe.
        bus.Declare<game::LevelStartSignal>().OptionalSubscriber();
        // The second hint is built first because the first one points to it. Its show flag is
        // false, so the level's start leaves it hidden and it comes up by the hand-over.
        second = &MakeHint("Second Hint", false);
        first = &MakeHint("First Hint", true);
        first->nextTutorial = second;
        Frames(1);
    }
    game::TutorialView& MakeHint(const std::string& name, bool show) {
        auto& object = MakeRect(name);
        object.SetActive(false);
        MakeRect("Card", &object).AddComponent<engine::CanvasGroup>();
        auto& hint = object.AddComponent<game::TutorialView>();
        hint.show = show;
        container.InjectGameObject(object);
        object.SetActive(true);
        return hint;
    }
    static float Alpha(const game::TutorialView& hint) {
        // The canvas group sits on the card below the hint, not on the hint itself, so the alpha
        // is looked up among the children.
        return hint.gameObject().GetComponentInChildren<engine::CanvasGroup>(true)->Alpha();
    }
};

}  // namespace

TEST_F(Hints, TheFirstHintComesUpAsTheLevelStartsAndHandsOverToTheNextWhenFinished) {
    EXPECT_FLOAT_EQ(Alpha(*first), 0.f) << "hidden until the level starts";
    bus.Fire(game::LevelStartSignal{});
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(Alpha(*first), 1.f);
    EXPECT_FLOAT_EQ(Alpha(*second), 0.f);

    // Another level start while the first hint is up must not disturb it: the finish that follows
    // still hands over.
    bus.Fire(game::LevelStartSignal{});
    first->Finish();
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(Alpha(*first), 0.f);
    EXPECT_FLOAT_EQ(Alpha(*second), 1.f);
    EXPECT_FALSE(first->IsShowing());
}

TEST_F(Hints, AHintFinishedTwiceDoesNotBringBackTheNextOneAfterItWasFinished) {
    bus.Fire(game::LevelStartSignal{});
    first->Finish();
    second->Finish();
    Seconds(0.25f);
    // The first hint is no longer showing, so this finish has to be ignored; passing it on would
    // raise the second hint again although it is done with.
    first->Finish();
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(Alpha(*second), 0.f);
    EXPECT_FALSE(second->IsShowing());
}

TEST_F(Hints, AHintWithoutACardSaysSoAndStillHandsOver) {
    // Collecting starts before the hint is activated, as the complaint is expected by the end of
    // its first frame.
    game::testing::LogLines log;
    auto& object = MakeRect("Bare Hint");
    object.SetActive(false);
    auto& bare = object.AddComponent<game::TutorialView>();
    bare.show = true;
    bare.nextTutorial = second;
    container.InjectGameObject(object);
    object.SetActive(true);
    Frames(1);
    EXPECT_TRUE(log.Contains("'Bare Hint' has no card")) << "named, with what it lacks";
    bus.Fire(game::LevelStartSignal{});
    // The first hint also comes up on this signal but is not finished, so it is the bare hint's
    // hand-over that raises the second.
    bare.Finish();
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(Alpha(*second), 1.f) << "the lesson goes on with the next card";
}

TEST_F(Hints, AHintThatNeverCameUpCannotBeFinished) {
    // Finishing a hint that is not showing must have no effect, neither on itself nor on the hint
    // that waits for the level's start.
    second->Finish();
    bus.Fire(game::LevelStartSignal{});
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(Alpha(*first), 1.f) << "the first hint still comes up as the level starts";
    EXPECT_FALSE(second->IsShowing());
}

TEST_F(GameScreensWorld, FloatingWordsRiseFadeAndAreReusedAndStopAtOnce) {
    engine::RegisterRenderTypes(t.runtime.Types());
    auto& gate = t.Create("Gate");
    // The word serves as the template and is switched off before the effect is added; it stays
    // among the gate's children and counts in ChildCount().
    auto& templateObject = t.Create("Word", &gate.transform());
    templateObject.AddComponent<engine::WorldText>().text = "PUNCH!";
    templateObject.SetActive(false);
    auto& effect = gate.AddComponent<game::TextHintEffect>();
    effect._text = templateObject.GetComponent<engine::WorldText>();
    effect._spawnDelay = 0.25f;
    effect._duration = 0.6f;

    effect.Activate(true);
    Seconds(0.55f);
    // Words start at 0, 0.25 and 0.5 s, and with 0.6 s to live none has ended at 0.55 s.
    EXPECT_EQ(effect.InFlight(), 3) << "one at once, then one every quarter second";
    Seconds(3.f);
    const int copies = gate.transform().ChildCount();
    // A life of 0.6 s with a start every 0.25 s keeps at most three words alive, so the template
    // plus four copies leaves room for one spare. Without reuse there would be about fifteen
    // copies by 3.55 s.
    EXPECT_LE(copies, 1 + 4) << "finished words are reused";
    Seconds(1.f);
    EXPECT_EQ(gate.transform().ChildCount(), copies);

    effect.Activate(false);
    EXPECT_EQ(effect.InFlight(), 0);
    // Stopping clears the flying words without a frame; the loop takes in the template too, which
    // has to stay off as well.
    for (int i = 0; i < gate.transform().ChildCount(); ++i) {
        EXPECT_FALSE(gate.transform().GetChild(i).gameObject().ActiveSelf());
    }
}
