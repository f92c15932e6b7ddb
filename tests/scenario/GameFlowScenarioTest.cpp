/*
 * Walks a whole game session through its main flow: launch, play, win, death, revive, retry, world
 * change and a full data reset. Tests press the buttons by calling the screens' click handlers,
 * use debug options to win at once, and advance the game frame by frame until a screen or level
 * state is reached. Results are read from three places: live objects, the preferences on disk and
 * the recorded analytics. Sessions in one test that share a directory stand for the same
 * installation started again, so the earlier one has to end before the next begins.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/PromiseRejections.h"
#include "engine/core/Bounds.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/enemies/ComputerPlayerController.h"
#include "game/flow/GameController.h"
#include "game/level/AbstractLevelManagementController.h"
#include "game/level/LevelController.h"
#include "game/player/HumanPlayerController.h"
#include "game/screens/GameplayScreenController.h"
#include "game/screens/LevelWinScreenController.h"
#include "game/screens/MainScreenController.h"
#include "game/screens/MoveScreenController.h"
#include "game/screens/RetryScreenController.h"
#include "game/screens/ReviveScreenController.h"
#include "game/screens/WorldProgressScreen.h"
#include "game/screens/WorldWinScreenController.h"
#include "game/shared/DataModel.h"
#include "game/shared/Settings.h"
#include "game/shared/WorldStylingModel.h"
#include "game/tooling/DebugOptions.h"
#include "game/worlds/PropView.h"
#include "game/worlds/WorldStylingController.h"
#include "scenario/GameSession.h"
#include "scenario/ScenarioSupport.h"

namespace scenario {
namespace {

class GameFlowScenario : public ::testing::Test {
  protected:
    // From a fresh start to the first level in play.
    void StartPlaying(GameSession& session) {
        // The qualified name is needed, since the unqualified one would call this method again. A
        // failed assertion inside the helper returns from the helper alone, so the failure is
        // checked here before the level is touched.
        scenario::StartPlaying(session);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(session.CurrentLevel()->IsActivated());
    }

    // Finishes the level without a run to the gate. The win takes its course in later frames, so
    // callers must run the session on before they look for a win screen.
    void WinLevel(GameSession& session) { session.Project().GetDebugOptions().FinishLevelSuccess(); }

    TestDirectory directory;
};

TEST_F(GameFlowScenario, FirstLaunchShowsTheMainMenuAndClearsFirstLaunch) {
    GameSession session(directory.Path());

    ASSERT_TRUE(session.RunUntilShown(Screen<game::MainScreenController>(session)));

    EXPECT_FALSE(session.Data()->IsFirstLaunch());
    EXPECT_EQ(StoredInt(session.PreferencesOnDisk(), "IsFirstLaunch"), 0);
    ASSERT_NE(session.CurrentLevel(), nullptr);
    EXPECT_EQ(session.CurrentLevel()->LevelName(), "Level 1");
    EXPECT_FALSE(session.CurrentLevel()->IsActivated());
}

TEST_F(GameFlowScenario, LevelIsStyledForTheCurrentWorldWithItsProps) {
    GameSession session(directory.Path());
    ASSERT_TRUE(session.RunUntilShown(Screen<game::MainScreenController>(session)));

    game::LevelController& level = *session.CurrentLevel();
    EXPECT_EQ(level.GetWorldStylingController().GetWorldStylingModel().title, "City");
    const auto props = level.RootTransform().gameObject().GetComponentsInChildren<game::PropView>();
    ASSERT_FALSE(props.empty());
    // One child per prop view means that the styling filled each place once: zero would be an
    // empty spot, two a prop placed twice.
    for (game::PropView* prop : props) EXPECT_EQ(prop->transform().ChildCount(), 1);
}

TEST_F(GameFlowScenario, PlayShowsTheGameplayScreenAndStartsTheLevel) {
    GameSession session(directory.Path());

    StartPlaying(session);

    EXPECT_FALSE(Screen<game::MainScreenController>(session).IsShowing());
    EXPECT_TRUE(Screen<game::MoveScreenController>(session).IsShowing());
    EXPECT_TRUE(session.CurrentLevel()->GetHumanPlayerController().HasControl());
    // The event may sit anywhere among the recent ones, so the list is searched through and the
    // result is checked after the loop.
    bool reported = false;
    for (const auto& event : session.Sdk().Analytics().Recent()) {
        if (event.value("event", "") == "GameStarted" && event.value("levelName", "") == "i_000_Level_1") {
            reported = true;
        }
    }
    EXPECT_TRUE(reported) << "the level start reaches analytics under its analytics name";
}

TEST_F(GameFlowScenario, WonLevelShowsTheWinScreenAndContinuePlacesTheNextLevelAhead) {
    GameSession session(directory.Path());
    StartPlaying(session);

    WinLevel(session);
    ASSERT_TRUE(session.RunUntilShown(Screen<game::LevelWinScreenController>(session)));
    EXPECT_EQ(session.Data()->Currency(), 5 + 10) << "the default finish credits its gem reward";
    // Copied now, because the click below replaces the current level and the player's position is
    // needed later to check where the next level was put.
    const engine::vec3 playerAtGate =
        session.CurrentLevel()->GetHumanPlayerController().transform().Position();

    Screen<game::LevelWinScreenController>(session).OnNextClicked();
    ASSERT_TRUE(session.RunUntil([&] {
        // The current level can be null while one is exchanged for the other, so that is tested
        // first. The name alone would not do either, as the level may be loaded before it is
        // activated.
        return session.CurrentLevel() && session.CurrentLevel()->LevelName() == "Level 2" &&
               session.CurrentLevel()->IsActivated();
    }));
    session.Frames(5);

    // Searching the loaded scenes for level controllers finds a leftover level that the session
    // itself no longer points to.
    EXPECT_EQ(session.Runtime().Scenes().FindObjectsOfType<game::LevelController>().size(), 1u)
        << "the old level is unloaded";
    game::LevelController& next = *session.CurrentLevel();
    const auto bounds = engine::SceneObjects::CalculateBounds(next.RootTransform().gameObject());
    ASSERT_TRUE(bounds.has_value());
    // Centred on the player sideways, on the ground, its near face at the player's depth plus the
    // authored level offset (0, 0, 2).
    EXPECT_NEAR(bounds->Center().x, playerAtGate.x, 1e-3f);
    // If the player stood at z = 50 at the gate, the nearest face of the next level would have to
    // lie at z = 52.
    EXPECT_NEAR(bounds->min.z, playerAtGate.z + 2.f, 1e-3f);
    EXPECT_NEAR(next.RootTransform().Position().y, 0.f, 1e-4f);
}

TEST_F(GameFlowScenario, StartingAtALevelMovesTheSavedCountersThereAndPlayGoesOn) {
    GameSession::Options options;
    // The start level counts from zero while level names and the progression count from one, so 2
    // leads to "Level 3", a stored index of 2 and a stored progression of 3.
    options.startLevel = 2;
    GameSession session(directory.Path(), options);
    ASSERT_TRUE(session.RunUntilShown(Screen<game::MainScreenController>(session)));
    EXPECT_EQ(session.CurrentLevel()->LevelName(), "Level 3");
    EXPECT_EQ(StoredInt(session.PreferencesOnDisk(), "Level Index"), 2);
    EXPECT_EQ(StoredInt(session.PreferencesOnDisk(), "Level Progression"), 3);

    StartPlaying(session);
    WinLevel(session);
    // A single frame is enough for the counters to be saved. The test doesn't wait for the win
    // screen, so saving them later than that would fail.
    session.Frame();
    EXPECT_EQ(StoredInt(session.PreferencesOnDisk(), "Level Index"), 3) << "a won level moves on";
    EXPECT_EQ(StoredInt(session.PreferencesOnDisk(), "Level Progression"), 4);
}

TEST_F(GameFlowScenario, CountersAreSavedAtTheWinAndAKilledGameResumesOnTheNextLevel) {
    // The two snapshots are kept as text outside the block, so they outlive the first session and
    // anything it writes while it shuts down.
    std::string atWin;
    std::string onWinScreen;
    {
        GameSession session(directory.Path());
        StartPlaying(session);
        WinLevel(session);
        session.Frame();
        atWin = session.PreferencesOnDisk();
        ASSERT_TRUE(session.RunUntilShown(Screen<game::LevelWinScreenController>(session)));
        onWinScreen = session.PreferencesOnDisk();
    }
    EXPECT_EQ(StoredInt(atWin, "Level Index"), 1);
    EXPECT_EQ(StoredInt(atWin, "Level Progression"), 2);
    EXPECT_EQ(StoredInt(atWin, "LevelsCompletedSinceNewWorld"), 1);
    // Still the starting amount: the counters are saved with the win, the ten coins follow before
    // the win screen is shown.
    EXPECT_EQ(StoredInt(atWin, "Currency"), 5);
    EXPECT_EQ(StoredInt(onWinScreen, "Currency"), 15) << "the level's coins are saved before the win screen";

    // The process dies on the win screen: only what reached the disk remains.
    WriteFile(directory / "prefs.json", onWinScreen);
    GameSession resumed(directory.Path());
    ASSERT_TRUE(resumed.RunUntilShown(Screen<game::MainScreenController>(resumed)));

    EXPECT_EQ(resumed.CurrentLevel()->LevelName(), "Level 2");
    EXPECT_EQ(resumed.Data()->LevelsCompletedSinceNewWorld(), 1);
    EXPECT_EQ(resumed.Data()->Currency(), 15);
}

TEST_F(GameFlowScenario, DeathWithoutAKnockOutOffersTheRetryAfterTheSlowMotion) {
    GameSession session(directory.Path());
    StartPlaying(session);
    // A video is on offer on purpose, so that the missing knock-out is the one reason left for not
    // offering a revive.
    session.Sdk().SetRewardedVideoAvailable(true);

    session.CurrentLevel()->GetHumanPlayerController().Die();
    session.Frames(10);
    EXPECT_LT(engine::Time::TimeScale(), 1.f) << "time slows while the player falls";
    EXPECT_FALSE(Screen<game::RetryScreenController>(session).IsShowing());

    ASSERT_TRUE(session.RunUntilShown(Screen<game::RetryScreenController>(session), 200));
    // The slow motion has reached its end value and is held there while the retry screen is up.
    EXPECT_NEAR(engine::Time::TimeScale(), 0.05f, 1e-3f);
    EXPECT_FALSE(Screen<game::ReviveScreenController>(session).IsShowing());
}

TEST_F(GameFlowScenario, DeathAfterAKnockOutOffersTheReviveAndAReviveResumesPlay) {
    GameSession session(directory.Path());
    StartPlaying(session);
    session.Sdk().SetRewardedVideoAvailable(true);
    game::LevelController& level = *session.CurrentLevel();
    // One knock-out before the death is what separates this test from the previous one and makes
    // the revive screen the right choice.
    level.ComputerPlayerControllers().front()->Die();

    level.GetHumanPlayerController().Die();
    auto& revive = Screen<game::ReviveScreenController>(session);
    ASSERT_TRUE(session.RunUntilShown(revive, 200));

    revive.OnRvClicked();
    // The revive completes some frames after the click, so the level's activation is awaited. The
    // 30 further frames let the screens and the time scale settle before they are checked.
    ASSERT_TRUE(session.RunUntil([&] { return level.IsActivated(); }, 600));
    session.Frames(30);

    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_TRUE(Screen<game::GameplayScreenController>(session).IsShowing());
    EXPECT_FALSE(revive.IsShowing());
    EXPECT_TRUE(level.RevivedOnce());
    EXPECT_FALSE(level.GetHumanPlayerController().IsDead());
}

TEST_F(GameFlowScenario, RetryReloadsTheSameLevelBehindTheMainMenu) {
    GameSession session(directory.Path());
    StartPlaying(session);
    // The level's name is the same before and after a retry. The instance id is what shows that
    // the level was loaded anew and not merely reset.
    const std::string firstId = session.CurrentLevel()->LevelInstanceId();
    session.CurrentLevel()->GetHumanPlayerController().Die();
    auto& retry = Screen<game::RetryScreenController>(session);
    ASSERT_TRUE(session.RunUntilShown(retry, 200));

    retry.OnRetryClicked();
    ASSERT_TRUE(session.RunUntilShown(Screen<game::MainScreenController>(session)));

    EXPECT_EQ(session.CurrentLevel()->LevelName(), "Level 1");
    EXPECT_NE(session.CurrentLevel()->LevelInstanceId(), firstId);
    EXPECT_EQ(session.Levels()->LevelProgression(), 1);
    // The death slowed time down, and the retry has to bring it back to full speed or the menu and
    // the next run would play in slow motion.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_EQ(session.Runtime().Scenes().FindObjectsOfType<game::LevelController>().size(), 1u);
}

TEST_F(GameFlowScenario, AfterARetryTheMenusPlayButtonTakesATapAgain) {
    GameSession session(directory.Path());
    ASSERT_TRUE(session.RunUntilShown(Screen<game::MainScreenController>(session)));
    // The consent prompt is answered if it is up, so that it can't be the thing that lies over the
    // button at the end.
    if (auto* consent = session.Sdk().ShownConsentPrompt()) consent->Answer(true);
    StartPlaying(session);
    // Shot while steering: the finger comes off only once the runner is down.
    engine::Input& input = *engine::Input::Current();
    // The finger goes down, drags 240 units along y and is lifted two frames after the death. The
    // joystick thus loses its runner in the middle of a touch, and nothing of that touch may go on
    // covering the menu.
    input.FingerDown(1, {540.f, 860.f});
    session.Frames(2);
    input.FingerMove(1, {540.f, 1100.f});
    session.Frames(20);
    session.CurrentLevel()->GetHumanPlayerController().Die();
    session.Frames(2);
    input.FingerUp(1, {540.f, 1100.f});
    auto& retry = Screen<game::RetryScreenController>(session);
    ASSERT_TRUE(session.RunUntilShown(retry, 200));
    retry.OnRetryClicked();
    auto& menu = Screen<game::MainScreenController>(session);
    ASSERT_TRUE(session.RunUntilShown(menu));
    session.Frames(2);

    const auto* play = menu.playButton->gameObject().GetComponent<engine::RectTransform>();
    // The raycast asks what a tap at the middle of the button would hit. The graphic found may be
    // a child such as a label, so the object that handles the tap is compared and not the graphic
    // itself.
    const engine::Graphic* hit = engine::UiSystem::Current()->Raycast(play->ScreenCenter());
    EXPECT_EQ(engine::UiSystem::HandlerObject(const_cast<engine::Graphic*>(hit)),
              &menu.playButton->gameObject())
        << "what lies over PLAY: " << (hit ? hit->gameObject().Name() : "nothing");
}

// Every rejection the flow leaves unhandled while the test runs.
class UnhandledRejections {
  public:
    UnhandledRejections() {
        token_ = engine::PromiseRejections::Unhandled().Subscribe(
            [this](const engine::PromiseCore& sender, const std::exception_ptr& error) {
                messages.push_back(sender.ToString() + ": " + engine::PromiseRejections::Describe(error));
            });
    }
    ~UnhandledRejections() { engine::PromiseRejections::Unhandled().Unsubscribe(token_); }
    UnhandledRejections(const UnhandledRejections&) = delete;
    UnhandledRejections& operator=(const UnhandledRejections&) = delete;

    std::vector<std::string> messages;

  private:
    engine::Event<const engine::PromiseCore&, const std::exception_ptr&>::Token token_;
};

// A runner that falls soon after PLAY, at several moments: the retry always ends on the menu.
class QuickDeathRetry : public GameFlowScenario, public testing::WithParamInterface<int> {};

// The death is timed to fall at different points of the transition from menu to play. Whatever was
// still running then must not show the gameplay screen or start the new level once the retry is
// done.
TEST_P(QuickDeathRetry, EndsOnAnIdleMenuWithTheNewLevelWaitingForPlay) {
    GameSession session(directory.Path());
    auto& menu = Screen<game::MainScreenController>(session);
    ASSERT_TRUE(session.RunUntilShown(menu));
    // Created after the menu is up, so rejections during startup are not collected. It is declared
    // after the session and therefore unsubscribes before the session is torn down.
    UnhandledRejections rejections;
    menu.OnPlayClicked();
    ASSERT_TRUE(session.RunUntil([&] { return session.CurrentLevel()->IsActivated(); }, 300));
    session.Frames(GetParam());
    session.CurrentLevel()->GetHumanPlayerController().Die();
    auto& retry = Screen<game::RetryScreenController>(session);
    ASSERT_TRUE(session.RunUntilShown(retry, 400));

    retry.OnRetryClicked();
    ASSERT_TRUE(session.RunUntilShown(menu));
    // The state is checked after each of the 90 frames, not just at the end, so a level that is
    // activated for a moment and then stopped again is caught too.
    for (int frame = 0; frame < 90; ++frame) {
        session.Frame();
        ASSERT_FALSE(session.CurrentLevel()->IsActivated()) << "the runner has control behind the menu";
    }

    EXPECT_TRUE(menu.IsShowing());
    EXPECT_FALSE(Screen<game::GameplayScreenController>(session).IsShowing());
    // The streamed message is evaluated on failure alone. When the list is empty the check passes,
    // and front is not called on an empty vector.
    EXPECT_TRUE(rejections.messages.empty()) << rejections.messages.front();
}

INSTANTIATE_TEST_SUITE_P(FramesAfterStart, QuickDeathRetry, testing::Values(0, 10, 30, 60),
                         [](const testing::TestParamInfo<int>& info) {
                             // Builds names such as "After10Frames", as gtest allows letters,
                             // digits and underscores in them.
                             return "After" + std::to_string(info.param) + "Frames";
                         });

TEST_F(GameFlowScenario, LastLevelOfAWorldShowsTheWorldWinAndSkipsTheProgressOverlay) {
    GameSession session(directory.Path());
    StartPlaying(session);
    // The first level is played as the last of its world: the world's other levels already won.
    session.Project().GetDebugOptions().SetLevelsCompletedSinceNewWorld(ShippedLevelsInFirstWorld() - 1);

    WinLevel(session);
    auto& worldWin = Screen<game::WorldWinScreenController>(session);
    ASSERT_TRUE(session.RunUntilShown(worldWin));
    EXPECT_FALSE(Screen<game::LevelWinScreenController>(session).IsShowing());
    EXPECT_EQ(session.Data()->WorldIndex(), 1);
    EXPECT_EQ(session.Data()->LevelsCompletedSinceNewWorld(), 0);
    // The saved index has already moved to the next world, while the screen still holds the index
    // of the one just won.
    EXPECT_EQ(worldWin.CachedWorldIndex(), 0);

    bool overlayShown = false;
    auto& overlay = Screen<game::WorldProgressScreen>(session);
    worldWin.OnNextClicked();
    ASSERT_TRUE(session.RunUntil([&] {
        // The condition also samples the overlay on each poll and remembers a hit. Checking just
        // at the end would miss an overlay that came and went while the next level was loading.
        overlayShown = overlayShown || overlay.IsShowing();
        return session.CurrentLevel()->LevelName() == "Level 2" && session.CurrentLevel()->IsActivated();
    }));
    // More frames are run after the level starts, in case the overlay comes up late.
    session.Frames(120);
    EXPECT_FALSE(overlayShown || overlay.IsShowing());
}

TEST_F(GameFlowScenario, OrdinaryContinueShowsTheProgressOverlay) {
    GameSession session(directory.Path());
    StartPlaying(session);
    WinLevel(session);
    ASSERT_TRUE(session.RunUntilShown(Screen<game::LevelWinScreenController>(session)));
    auto& overlay = Screen<game::WorldProgressScreen>(session);

    Screen<game::LevelWinScreenController>(session).OnNextClicked();

    EXPECT_TRUE(session.RunUntil([&] { return overlay.IsShowing(); }));
    // A second wait is needed because the first ends as soon as the overlay appears. No input is
    // given in between, so it has to close without the player's help.
    EXPECT_TRUE(session.RunUntil([&] { return !overlay.IsShowing(); }, 400))
        << "the overlay fades itself out";
}

TEST_F(GameFlowScenario, InterstitialConditionsFollowTheAbTestFlag) {
    GameSession session(directory.Path());
    ASSERT_TRUE(session.RunUntilShown(Screen<game::MainScreenController>(session)));

    // These values are read once the menu is up. The test sets no cohort, so they are the ones
    // that apply to a player without one.
    const auto& conditions = session.Sdk().Pacing().Conditions();
    EXPECT_FLOAT_EQ(conditions.startUpDelay, 60.f);
    EXPECT_FLOAT_EQ(conditions.timeBetweenAds, 5.f);
    EXPECT_EQ(conditions.gamesBetweenAds, 0);
    EXPECT_FLOAT_EQ(conditions.delayAfterRewardedVideo, -1.f);
}

TEST_F(GameFlowScenario, ClearAllDataEndsInAFreshStart) {
    {
        GameSession session(directory.Path());
        StartPlaying(session);
        WinLevel(session);
        ASSERT_TRUE(session.RunUntilShown(Screen<game::LevelWinScreenController>(session)));
    }
    GameSession session(directory.Path());
    ASSERT_TRUE(session.RunUntilShown(Screen<game::MainScreenController>(session)));
    // Proves that there is progress to clear. Without it, the checks at the end would also pass on
    // data that had never changed.
    ASSERT_EQ(session.Levels()->LevelIndex(), 1);
    // The id is remembered instead of a pointer, since the reset replaces the game controller and
    // a new object could get the old address.
    const uint64_t before = session.Game()->InstanceId();

    session.Project().GetDebugOptions().ClearAllData();
    ASSERT_TRUE(session.RunUntil([&] {
        // The menu is fetched anew on each poll because the old one goes away with the restart.
        // The changed id makes sure that the wait doesn't end on the menu from before the reset.
        auto* main = session.Find<game::MainScreenController>();
        return session.Game() && session.Game()->InstanceId() != before && main && main->IsShowing() &&
               !main->IsAnimating();
    }));

    EXPECT_EQ(session.Levels()->LevelIndex(), 0);
    EXPECT_EQ(session.Levels()->LevelProgression(), 1);
    EXPECT_EQ(session.Data()->Currency(), 5);
    EXPECT_EQ(session.Data()->WorldIndex(), 0);
    EXPECT_EQ(session.CurrentLevel()->LevelName(), "Level 1");
}

}  // namespace
}  // namespace scenario
