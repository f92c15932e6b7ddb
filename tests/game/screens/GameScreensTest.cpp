/*
 * Runs the main menu, retry, revive, world progress, world win and bonus earn screens frame by
 * frame and checks what they show and which signals their buttons fire. A test or its fixture
 * builds a hidden screen through MakeScreen, whose callback hands the screen its parts, and keeps
 * pointers to the parts it wants to read later. Toggle returns a promise, so a check made before
 * it settles sees the opening state and one made after FramesUntilSettled sees the final state.
 * Player data that decides the opening state has to be in place before Toggle. Taps end up in the
 * shared fired list, which is compared whole, so an extra signal fails a test as surely as a
 * missing one.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameScreensWorld.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/BonusEarnScreenController.h"
#include "game/screens/MainScreenController.h"
#include "game/screens/RetryScreenController.h"
#include "game/screens/ReviveScreenController.h"
#include "game/screens/WorldProgressScreen.h"
#include "game/screens/WorldWinScreenController.h"
#include "game/widgets/BonusCurrencyView.h"
#include "game/widgets/ProgressView.h"
#include "game/widgets/WorldProgressView.h"

using screens_testing::GameScreensWorld;
using ::testing::ElementsAre;

namespace {

// A world progress bar: two icons with labels and a 600-unit bar filled by size.
struct ProgressParts {
    // These pointers do not own anything; the objects belong to the scene under the parent passed
    // to MakeWorldProgress and are valid as long as it is.
    game::WorldProgressView* view = nullptr;
    game::ProgressView* bar = nullptr;
    engine::RectTransform* fill = nullptr;
};

// Called from MakeScreen callbacks, while the screen object is still inactive, so the view and bar
// have their fields filled in before the screen is first shown. The root gets five direct children
// (track, two icons, two labels), with the fill one level deeper under the track; the world win
// test watches that direct child count.
ProgressParts MakeWorldProgress(GameScreensWorld& w, engine::GameObject& parent) {
    ProgressParts parts;
    auto& root = w.MakeRect("World Progress", &parent, {800.f, 200.f});
    auto& track = w.MakeRect("Track", &root, {600.f, 40.f});
    auto& fill = w.MakeRect("Fill", &track, {600.f, 40.f});
    // The fill is kept because its width is the only thing BarFraction reads; the test does not
    // ask the view what progress it believes it shows.
    parts.fill = fill.GetComponent<engine::RectTransform>();
    parts.bar = &track.AddComponent<game::ProgressView>();
    parts.bar->fill = parts.fill;
    parts.view = &root.AddComponent<game::WorldProgressView>();
    parts.view->progressView = parts.bar;
    parts.view->worldStart = &w.MakeRect("Start", &root, {96.f, 96.f}).AddComponent<engine::Image>();
    parts.view->worldEnd = &w.MakeRect("End", &root, {96.f, 96.f}).AddComponent<engine::Image>();
    parts.view->worldStartText = &w.MakeLabel("Start Label", root);
    parts.view->worldEndText = &w.MakeLabel("End Label", root);
    return parts;
}

// Turns the width of the fill into a 0 to 1 share. The 600 has to match the track width in
// MakeWorldProgress: a fill 400 units wide reads as 2/3.
float BarFraction(const ProgressParts& parts) {
    return parts.fill->sizeDelta.x / 600.f;
}

struct GameScreens : GameScreensWorld {
    // The progress bar laid out once so that its track has a width.
    ProgressParts Laid(ProgressParts parts) {
        Frames(1);
        return parts;
    }
};

}  // namespace

// Three levels make a world in the shared settings and the player has finished two, so the bar
// should stand at 2/3. The overall level number, 7, feeds the label and has no part in the bar.
TEST_F(GameScreens, TheMainMenuShowsTheLevelAndTheWorldAndItsPlayButtonFiresPlay) {
    levels->SetLevelProgression(7);
    dataModel->SetLevelsCompletedSinceNewWorld(2);
    ProgressParts progress;
    engine::Button* play = nullptr;
    auto& menu = MakeScreen<game::MainScreenController>(
        "Main Menu", [&](engine::GameObject& o, game::MainScreenController& s) {
            s.levelText = &MakeLabel("Level", o);
            play = &MakeButton("Play", o);
            s.playButton = play;
            progress = MakeWorldProgress(*this, o);
            s.worldProgressView = progress.view;
        });
    Frames(1);

    FramesUntilSettled(menu.Toggle(true));
    Frames(1);
    EXPECT_EQ(menu.levelText->GetText(), "LEVEL 7");
    // The worlds are titled "City" and "Desert" in the settings, so the capitals show that the
    // labels hold display text and not the raw titles. World index 0 puts the first world at the
    // start and the second at the end.
    EXPECT_EQ(progress.view->worldStartText->GetText(), "CITY");
    EXPECT_EQ(progress.view->worldEndText->GetText(), "DESERT");
    EXPECT_NEAR(BarFraction(progress), 2.f / 3.f, 1e-3f);
    EXPECT_TRUE(sdk.IsCrossPromoShown());

    Tap(*play);
    EXPECT_THAT(fired, ElementsAre("Play"));
}

namespace {

// The three "first" values describe the screen straight after Toggle, before a frame has run. Both
// cases must finish in the same state, so the end values are written in the test and not in the
// case.
struct RetryCase {
    const char* name;
    bool fromRevive;
    const char* firstTitle;
    const char* firstLabel;
    float firstAlpha;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const RetryCase& c, std::ostream* os) {
    *os << c.name;
}

// Builds the retry screen once per case in SetUp and leaves showing it to the test body, which
// first has to choose where the player came from.
class RetryTexts : public GameScreens, public testing::WithParamInterface<RetryCase> {
  public:
    game::RetryScreenController* retry = nullptr;
    engine::Button* button = nullptr;

    void SetUp() override {
        retry = &MakeScreen<game::RetryScreenController>(
            "Retry", [this](engine::GameObject& o, game::RetryScreenController& s) {
                s.title = &MakeLabel("Title", o);
                auto& parent = MakeRect("Button Parent", &o, {500.f, 150.f});
                // Starts the button parent below full size so that the two paths can be told
                // apart: a direct retry has to put it at 1 at once, while one after a revive still
                // shows 0.8 and grows during the cross-fade.
                parent.transform().SetLocalScale(engine::vec3(0.8f));
                s.buttonParent = parent.GetComponent<engine::RectTransform>();
                button = &MakeButton("Retry Button", parent);
                s.retryButton = button;
                s.retryButtonImage = button->GetComponent<engine::Image>();
                s.nextButtonText = &MakeLabel("Label", button->gameObject());
            });
        Frames(1);
    }
    // Reads the alpha of the button's image, not of its label; this is the value that starts at 0
    // after a revive and at 1 otherwise.
    float ButtonAlpha() const { return retry->retryButtonImage->Color().a; }
    float ParentScale() const { return retry->buttonParent->transform().LocalScale().x; }
};

}  // namespace

TEST_P(RetryTexts, ReadAsTheRevivesNoAfterADeclinedReviveAndCrossFadeIntoTheRetryTexts) {
    const RetryCase& c = GetParam();
    // Has to come before Toggle, since the opening texts, alpha and scale checked right after
    // Toggle already depend on it.
    retry->SetTransitionFromRevive(c.fromRevive);

    // The promise is held and not waited for, because the next four checks need the state before
    // the first frame.
    const engine::Promise<> shown = retry->Toggle(true, true);
    EXPECT_EQ(retry->title->GetText(), c.firstTitle);
    EXPECT_EQ(retry->nextButtonText->GetText(), c.firstLabel);
    EXPECT_FLOAT_EQ(ButtonAlpha(), c.firstAlpha);
    EXPECT_FLOAT_EQ(ParentScale(), c.fromRevive ? 0.8f : 1.f);

    // The cross-fade runs on real time: slow motion does not hold it back.
    engine::Time::SetTimeScale(0.05f);
    // At a time scale of 0.05 a fade on scaled time would last twenty times as long, so 0.6 s
    // would become 12 s and break the frame limit. A direct retry has nothing to fade and must be
    // settled already, hence a limit of 0.
    const int frames = FramesUntilSettled(shown);
    EXPECT_LE(frames, c.fromRevive ? 40 : 0) << "within 0.6 s";
    EXPECT_EQ(retry->title->GetText(), "TRY AGAIN");
    EXPECT_EQ(retry->nextButtonText->GetText(), "RETRY");
    EXPECT_NEAR(retry->title->Color().a, 1.f, 1e-3f);
    EXPECT_NEAR(ButtonAlpha(), 1.f, 1e-3f);
    EXPECT_NEAR(ParentScale(), 1.f, 1e-3f);

    Frames(1);
    Tap(*button);
    EXPECT_THAT(fired, ElementsAre("Retry"));
}

// The lambda supplies the test name suffix, which GoogleTest requires to be unique within the
// suite and made of letters, digits and underscores; the case names have to keep to that.
INSTANTIATE_TEST_SUITE_P(Cases, RetryTexts,
                         testing::Values(RetryCase{"Direct", false, "TRY AGAIN", "RETRY", 1.f},
                                         RetryCase{"AfterRevive", true, "REVIVE?", "NO, THANKS", 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// The ways a revive offer can end. VideoWatched is the one that revives the player; the other
// three have to lead to the retry screen.
enum class ReviveEnd { Decline, CountdownRunsOut, VideoWatched, VideoRefused };

struct ReviveCase {
    const char* name;
    ReviveEnd end;
    bool revived;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const ReviveCase& c, std::ostream* os) {
    *os << c.name;
}

// Puts a revive screen next to a minimal retry screen, so that a test can follow the player from
// one to the other. The countdown and the video button share one nested screen and the decline
// button has its own, because the decline button appears later.
class ReviveOffer : public GameScreens, public testing::WithParamInterface<ReviveCase> {
  public:
    game::RetryScreenController* retry = nullptr;
    game::ReviveScreenController* revive = nullptr;
    game::ProgressView* countdown = nullptr;
    engine::Image* countdownFill = nullptr;

    void SetUp() override {
        // Retry is built first, so it is already bound in the container when the revive screen is
        // injected. No field set here passes it over.
        retry = &MakeScreen<game::RetryScreenController>(
            "Retry", [this](engine::GameObject& o, game::RetryScreenController& s) {
                s.title = &MakeLabel("Title", o);
            });
        revive = &MakeScreen<game::ReviveScreenController>(
            "Revive", [this](engine::GameObject& o, game::ReviveScreenController& s) {
                auto& rv = MakeNestedScreen("Video Panel", o);
                s.rvScreenController = &rv;
                s.rvButton = &MakeButton("Video", rv.gameObject());
                auto& ring = MakeRect("Countdown", &rv.gameObject(), {200.f, 200.f});
                countdownFill = &ring.AddComponent<engine::Image>();
                countdownFill->imageType = engine::ImageType::Filled;
                countdown = &ring.AddComponent<game::ProgressView>();
                countdown->mode = game::ProgressView::Modes::Fill;
                // The ring carries both the image and the progress view, so the fill is the ring's
                // own rect. Fill mode changes the image's fill amount, unlike the world bar, whose
                // progress shows in its width.
                countdown->fill = ring.GetComponent<engine::RectTransform>();
                s.rvProgressView = countdown;
                auto& buttons = MakeNestedScreen("Buttons", o);
                s.buttonScreenController = &buttons;
                s.declineButton = &MakeButton("No Thanks", buttons.gameObject());
            });
        Frames(1);
    }
};

}  // namespace

// The settings give a 6 s countdown and a 3 s delay before the decline button. The waits below are
// placed around those marks: 1.5 s is before the delay, 3.1 s just after it and 6.2 s just after
// the countdown.
TEST_P(ReviveOffer, CountsDownOffersNoThanksLateAndEndsInAReviveOrTheRetryScreen) {
    const ReviveCase& c = GetParam();
    // Chosen before the screen opens, though it matters only in the two cases that press the video
    // button. Adverts last 0 s in this world, so the result does not need a long wait.
    sdk.SetRewardedOutcome(c.end == ReviveEnd::VideoRefused ? game::KestrixSdk::RewardedOutcome::Fail
                                                            : game::KestrixSdk::RewardedOutcome::Play);
    FramesUntilSettled(revive->Toggle(true));
    EXPECT_FLOAT_EQ(countdownFill->FillAmount(), 1.f) << "the countdown starts full";
    EXPECT_TRUE(revive->rvScreenController->IsShowing());
    EXPECT_FALSE(revive->buttonScreenController->IsShowing()) << "no thanks only after its delay";
    // An assert, because the later checks mean nothing if the countdown never started.
    ASSERT_TRUE(revive->CountdownTimer().IsPlaying());

    engine::Time::SetTimeScale(0.05f);  // the player went down in slow motion
    Seconds(1.5f);
    // After 1.5 of 6 s the ring should be at 0.75. A countdown on scaled time would have moved on
    // by just 0.075 s and still read about 0.99, far outside the tolerance.
    EXPECT_NEAR(countdownFill->FillAmount(), 1.f - 1.5f / 6.f, 0.02f) << "real time";
    Seconds(1.6f);
    // Being animated counts as well: at 3.1 s the delay ended about 0.1 s ago, while the scale
    // element of the nested screen takes 0.3 s.
    EXPECT_TRUE(revive->buttonScreenController->IsShowing() || revive->buttonScreenController->IsAnimating());

    switch (c.end) {
        case ReviveEnd::Decline:
            // Gives the button time to scale in before it is tapped.
            Frames(30);
            Tap(*revive->declineButton);
            EXPECT_FALSE(revive->CountdownTimer().IsPlaying());
            break;
        case ReviveEnd::CountdownRunsOut:
            // Brings the total to 6.2 s, just past the 6 s countdown, without touching a button.
            Seconds(3.1f);
            break;
        case ReviveEnd::VideoWatched:
        case ReviveEnd::VideoRefused:
            // Refused and watched videos start with the same tap and both timers have to be
            // stopped at once, whatever the result turns out to be.
            Tap(*revive->rvButton);
            EXPECT_FALSE(revive->CountdownTimer().IsPlaying());
            EXPECT_FALSE(revive->DelayShowButtonTimer().IsPlaying());
            break;
    }
    Seconds(1.f);

    // An empty list is expected for the three endings without a revive, so reaching the retry
    // screen must not fire a signal of its own.
    EXPECT_EQ(fired, c.revived ? std::vector<std::string>{"Revive"} : std::vector<std::string>{});
    EXPECT_EQ(retry->IsShowing(), !c.revived);
    if (!c.revived) {
        EXPECT_FALSE(revive->IsShowing());
        // This flag is what makes the retry screen open with the revive's texts and fade from
        // them, as the RetryTexts cases check.
        EXPECT_TRUE(retry->TransitionFromRevive());
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, ReviveOffer,
                         testing::Values(ReviveCase{"Declined", ReviveEnd::Decline, false},
                                         ReviveCase{"CountdownRanOut", ReviveEnd::CountdownRunsOut, false},
                                         ReviveCase{"VideoWatched", ReviveEnd::VideoWatched, true},
                                         ReviveCase{"VideoRefused", ReviveEnd::VideoRefused, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// With two of three levels done, the bar has to open at (2 - 1) / 3, which is 200 of 600 units,
// and travel to 2 / 3, which is 400.
TEST_F(GameScreens, TheWorldProgressOverlayMovesTheBarFromTheLastLevelToThisOneThenFadesOut) {
    dataModel->SetLevelsCompletedSinceNewWorld(2);
    ProgressParts progress;
    engine::CanvasGroup* group = nullptr;
    auto& overlay = MakeScreen<game::WorldProgressScreen>(
        "World Progress Overlay", [&](engine::GameObject& o, game::WorldProgressScreen& s) {
            progress = MakeWorldProgress(*this, o);
            s.worldProgressView = progress.view;
            group = &o.AddComponent<engine::CanvasGroup>();
            s.canvasGroup = group;
        });
    Frames(1);

    const engine::Promise<> shown = overlay.Toggle(true);
    Frames(1);
    EXPECT_NEAR(BarFraction(progress), 1.f / 3.f, 1e-3f) << "the previous level's progress";
    EXPECT_FLOAT_EQ(group->Alpha(), 1.f);
    Seconds(0.3f + 0.3f + 0.05f);
    EXPECT_NEAR(BarFraction(progress), 2.f / 3.f, 1e-3f) << "moved on to this level's";
    // Together with the 0.65 s before it this makes 1.55 s, late in the one second hold that
    // follows the bar's arrival, so the overlay must still be fully opaque.
    Seconds(0.9f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.f) << "holds for a second";
    // At least one frame must be left to run, which proves that the promise was still pending
    // during the hold and settles after the fade.
    EXPECT_GE(FramesUntilSettled(shown), 1);
    EXPECT_NEAR(group->Alpha(), 0.f, 1e-3f);
}

namespace {

// The bar value is the one expected at the moment the next button's screen appears: 1 when the
// world was finished, 2/3 when the player stays in the same world.
struct WorldWinCase {
    const char* name;
    bool worldChanged;
    float barAtButtons;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const WorldWinCase& c, std::ostream* os) {
    *os << c.name;
}

class WorldWin : public GameScreens, public testing::WithParamInterface<WorldWinCase> {};

}  // namespace

// The level counter is already at 4 while the title names level 3, the one just finished. The
// screen has to describe the finished world even though the data may have moved on before it
// opens.
TEST_P(WorldWin, FillsTheBarSendsThePlayerOnAndOnlyThenBringsTheNextButton) {
    levels->SetLevelProgression(4);
    dataModel->SetLevelsCompletedSinceNewWorld(2);
    ProgressParts progress;
    engine::Button* next = nullptr;
    auto& win = MakeScreen<game::WorldWinScreenController>(
        "World Win", [&](engine::GameObject& o, game::WorldWinScreenController& s) {
            s.title = &MakeLabel("Title", o);
            s.worldText = &MakeLabel("World", o);
            progress = MakeWorldProgress(*this, o);
            s.worldProgressView = progress.view;
            auto& buttons = MakeNestedScreen("Buttons", o);
            s.buttonScreenController = &buttons;
            next = &MakeButton("Next", buttons.gameObject());
            s.nextButton = next;
        });
    Frames(1);
    // Stores the world's title before the data changes below. Without this step the new world case
    // could no longer name City, as the world index then points to Desert.
    win.SetToCurrent();
    EXPECT_EQ(win.CachedWorldTitle(), "City");
    // The flow then moves the world progress on.
    if (GetParam().worldChanged) {
        dataModel->SetWorldIndex(1);
        // The new world starts at 0 levels done, yet the bar is expected to fill to 1, since it
        // shows the end of the old world and not the start of the new one.
        dataModel->SetLevelsCompletedSinceNewWorld(0);
    } else {
        dataModel->SetLevelsCompletedSinceNewWorld(2);
    }

    const engine::Promise<> shown = win.Toggle(true);
    EXPECT_EQ(win.title->GetText(), "LEVEL 3 COMPLETE");
    EXPECT_EQ(win.worldText->GetText(), "CITY COMPLETED!");
    // The child count before any frame has run. A temporary icon shows up later as a count above
    // this one.
    const int clones = progress.view->transform().ChildCount();
    bool buttonsBeforeBar = false;
    bool cloneSeen = false;
    // Stops at the first frame in which the buttons show, so the bar is read at that moment. The
    // pending check also ends the loop if the screen settles without bringing its buttons.
    while (shown.IsPending() && !win.buttonScreenController->IsShowing()) {
        Frames(1);
        // Once true it stays true, because the extra icon is gone again by the end and a single
        // late look would miss it.
        cloneSeen = cloneSeen || progress.view->transform().ChildCount() > clones;
    }
    buttonsBeforeBar = BarFraction(progress) < GetParam().barAtButtons - 1e-3f;
    EXPECT_FALSE(buttonsBeforeBar);
    EXPECT_NEAR(BarFraction(progress), GetParam().barAtButtons, 1e-3f);
    EXPECT_EQ(cloneSeen, GetParam().worldChanged) << "the next world's icon swells away only for a new world";
    FramesUntilSettled(shown);
    // Leaves two frames for the extra icon to be removed before the children are counted again.
    Frames(2);
    EXPECT_EQ(progress.view->transform().ChildCount(), clones) << "the swelling icon is gone";

    Tap(*next);
    EXPECT_THAT(fired, ElementsAre("Continue"));
}

INSTANTIATE_TEST_SUITE_P(Cases, WorldWin,
                         testing::Values(WorldWinCase{"NewWorld", true, 1.f},
                                         WorldWinCase{"SameWorld", false, 2.f / 3.f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Places the counter at height 700 and the target at 100, then disturbs both amount and position
// to imitate what an earlier showing leaves behind. Opening the screen has to undo both.
TEST_F(GameScreens, TheBonusEarnScreenStartsFromZeroAtItsPlaceAndMovesItsCounterToTheMiddle) {
    game::BonusCurrencyView* counter = nullptr;
    engine::RectTransform* middle = nullptr;
    auto& bonus = MakeScreen<game::BonusEarnScreenController>(
        "Bonus Earn", [&](engine::GameObject& o, game::BonusEarnScreenController& s) {
            auto& counterObject = MakeRect("Bonus Coins", &o, {400.f, 120.f});
            counterObject.GetComponent<engine::RectTransform>()->anchoredPosition = {0.f, 700.f};
            MakeLabel("Amount", counterObject);
            counter = &counterObject.AddComponent<game::BonusCurrencyView>();
            s.bonusCurrencyView = counter;
            middle = MakeRect("Middle", &o).GetComponent<engine::RectTransform>();
            middle->anchoredPosition = {0.f, 100.f};
            s.bonusTargetPosition = middle;
        });
    Frames(1);
    counter->SetAmount(35);
    auto* rect = counter->GetComponent<engine::RectTransform>();
    // Moves the counter onto its target after the screen was set up with it at 700. The screen
    // must have noted its place before this line, otherwise it could not return there.
    rect->anchoredPosition = {0.f, 100.f};

    FramesUntilSettled(bonus.Toggle(true));
    EXPECT_EQ(counter->ShowAmount(), 0);
    EXPECT_EQ(rect->anchoredPosition, engine::vec2(0.f, 700.f));

    const int frames = FramesUntilSettled(bonus.AnimateCurrencyToMiddle());
    // A window of two frames around 30 pins the length of the move; the height then has to match
    // the target, 600 units below the start.
    EXPECT_GE(frames, 29);
    EXPECT_LE(frames, 31);
    EXPECT_NEAR(rect->anchoredPosition.y, 100.f, 1e-3f);
}
