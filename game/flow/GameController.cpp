/*
 * Runs the game as a set of coroutine tasks, most of them started by a signal handler that returns
 * at once while its task goes on over later frames. OnFirstFrame hooks up the signals and save
 * points and starts StartUp, which loads a level behind the menu; play, win, loss, revive, retry
 * and continue then each start their own steps. The tasks share currentLevel, which is replaced in
 * SetCurrentLevel, LoadLevelBehindMenu and BringInNextLevel, so what Current() means depends on
 * how far a task has got. Level and world counters advance at the moment of winning, before the
 * win screen is shown.
 */
#include "game/flow/GameController.h"

#include <stdexcept>

#include "engine/async/Ease.h"
#include "engine/async/PromiseAwaiter.h"
#include "engine/async/PromiseTools.h"
#include "engine/async/TaskPromise.h"
#include "engine/async/TransformTweens.h"
#include "engine/async/Tween.h"
#include "engine/async/Tweens.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/di/Injector.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Transform.h"
#include "game/camera/CameraController.h"
#include "game/feedback/FeedbackController.h"
#include "game/flow/ProjectContext.h"
#include "game/interactables/BonusSequenceView.h"
#include "game/level/AbstractLevelManagementController.h"
#include "game/level/LevelController.h"
#include "game/player/HumanPlayerController.h"
#include "game/publisher/AbTestController.h"
#include "game/publisher/KestrixMediator.h"
#include "game/screens/BonusEarnScreenController.h"
#include "game/screens/GameplayScreenController.h"
#include "game/screens/LevelWinScreenController.h"
#include "game/screens/MainScreenController.h"
#include "game/screens/MoveScreenController.h"
#include "game/screens/RetryScreenController.h"
#include "game/screens/ReviveScreenController.h"
#include "game/screens/WorldProgressScreen.h"
#include "game/screens/WorldWinScreenController.h"
#include "game/shared/ContinueSignal.h"
#include "game/shared/DataModel.h"
#include "game/shared/LevelFinishedSignal.h"
#include "game/shared/PlaySignal.h"
#include "game/shared/RetrySignal.h"
#include "game/shared/ReviveSignal.h"
#include "game/shared/Settings.h"
#include "game/tooling/DebugOptions.h"
#include "game/widgets/BonusCoinTarget.h"
#include "game/widgets/CurrencyEarnView.h"
#include "game/widgets/CurrencyView.h"
#include "game/worlds/SkyboxView.h"
#include "game/worlds/WorldController.h"
#include "game/worlds/WorldStylingController.h"

namespace game {

namespace {

// A twentieth of normal speed, not zero: the lost run creeps on behind the fail screen until
// ReviveSteps or LoadLevelBehindMenu brings the scale back to 1.
constexpr float kFailTimeScale = 0.05f;
constexpr float kFailSlowDownDuration = 1.f;
constexpr float kReviveSpeedUpDuration = 0.2f;
constexpr float kWinScreenDelay = 1.5f;
constexpr float kCameraGlideDuration = 1.5f;
constexpr int kFramesBeforeSkyFade = 3;

// The promise returned here and by Hide is awaited where the next step needs the screen settled,
// and closed with Done() where the flow goes on beside the animation.
engine::Promise<> Show(ScreenController& screen, bool instantly = false) {
    return screen.Toggle(true, instantly, 1.f);
}

engine::Promise<> Hide(ScreenController& screen, bool instantly = false) {
    return screen.Toggle(false, instantly, 1.f);
}

}  // namespace

void GameController::Inject(engine::Injector& in) {
    reviveScreenController = &in.Resolve<ReviveScreenController>();
    gameplayScreenController = &in.Resolve<GameplayScreenController>();
    moveScreenController = &in.Resolve<MoveScreenController>();
    levelManagementController = &in.Resolve<AbstractLevelManagementController>();
    signalBus = &in.Resolve<engine::SignalBus>();
    levelWinScreenController = &in.Resolve<LevelWinScreenController>();
    cameraController = &in.Resolve<CameraController>();
    settings = &in.Resolve<Settings>();
    // ScreenController is resolved twice, here and for the currency bar, so an id tells the two
    // apart. The strings must match those given in MainSceneObjectsInstaller.
    fadeScreenController = &in.Resolve<ScreenController>("Fade");
    mainScreenController = &in.Resolve<MainScreenController>();
    kestrixMediator = &in.Resolve<KestrixMediator>();
    currencyScreenController = &in.Resolve<ScreenController>("Currency");
    currencyView = &in.Resolve<CurrencyView>();
    dataModel = &in.Resolve<DataModel>();
    skyboxView = &in.Resolve<SkyboxView>();
    worldController = &in.Resolve<WorldController>();
    worldProgressScreen = &in.Resolve<WorldProgressScreen>();
    worldWinScreenController = &in.Resolve<WorldWinScreenController>();
    retryScreenController = &in.Resolve<RetryScreenController>();
    abTestController = &in.Resolve<AbTestController>();
    feedbackController = &in.Resolve<FeedbackController>();
    bonusEarnScreenController = &in.Resolve<BonusEarnScreenController>();
    currencyEarnView = &in.Resolve<CurrencyEarnView>();
    bonusCoinTarget = &in.Resolve<BonusCoinTarget>();
    // These last two are optional and may be null, so their uses check for that first; the other
    // dependencies are used without a check.
    debugOptions = in.TryResolve<DebugOptions>();
    projectContext = in.TryResolve<ProjectContext>();
}

LevelController* GameController::CurrentLevel() const {
    return currentLevel.Get();
}

void GameController::SetCurrentLevel(LevelController* level) {
    currentLevel = level;
}

// Lets the flow steps use the level without a check of their own: with no level set it throws
// std::logic_error, where CurrentLevel() would return nullptr.
LevelController& GameController::Current() const {
    if (!currentLevel) throw std::logic_error("no level is loaded");
    return *currentLevel;
}

void GameController::OnFirstFrame() {
    AbstractGameController::OnFirstFrame();
    if (debugOptions) clearSubscription = debugOptions->Clear.Subscribe([this] { OnDebugClear(); });
    SetAdFrequency();
    // Signals and save points are connected before StartUp begins, so nothing raised while it runs
    // goes unheard.
    SubscribeSignals();
    SubscribeSavePoints();
    kestrixMediator->ShowGdprBanner();
    kestrixMediator->ToggleShowBanner(true);
    currencyView->SetAmount(dataModel->Currency());
    skyboxView->SetTarget(&cameraController->transform());
    Hide(*moveScreenController, true).Done();
    feedbackController->SetIsHapticEnabled(dataModel->IsHapticEnabled());
    engine::TaskPromise::Start(*this, StartUp()).WithName("GameController start-up").Done();
}

// The fade screen is hidden after the level has loaded and one more frame has passed, so the level
// and the camera's menu pose are in place before the view clears. The start level is tested for
// being present, not for its value, so index 0 also moves the world.
engine::Task GameController::StartUp() {
    // A run started at a chosen level plays it in its own world.
    if (const auto start = levelManagementController->StartLevelIndex()) worldController->MoveToLevel(*start);
    co_await LoadLevelInstantly();
    co_await engine::NextFrame{};
    co_await Hide(*fadeScreenController);
    // The currency bar comes in beside the menu, not before it.
    Show(*currencyScreenController).WithName("GameController currency bar").Done();
    co_await TryStartGame();
}

void GameController::OnDestroy() {
    // The debug options outlive the main scene; a clear after a restart must not reach this one.
    if (debugOptions && clearSubscription) debugOptions->Clear.Unsubscribe(clearSubscription);
    if (dataModel) {
        dataModel->PunchLevelChange.Unsubscribe(upgradeSubscription);
        dataModel->CurrencyChange.Unsubscribe(rewardSubscription);
    }
    // Zero means not subscribed to the check at the top, so a repeated call leaves the debug
    // options alone.
    clearSubscription = upgradeSubscription = rewardSubscription = 0;
}

// The level-finished handler takes the signal itself because it reads Success(); the other four
// need no more than the fact that the signal was raised.
void GameController::SubscribeSignals() {
    signalBus->Subscribe<LevelFinishedSignal>(
        [this](LevelFinishedSignal& signal) { OnLevelFinished(signal); });
    signalBus->Subscribe<RetrySignal>([this] { OnRetryClicked(); });
    signalBus->Subscribe<ContinueSignal>([this] { OnContinueClicked(); });
    signalBus->Subscribe<PlaySignal>([this] { OnPlayClicked(); });
    signalBus->Subscribe<ReviveSignal>([this] { OnRevive(); });
}

// Upgrades and rewards are saved as they happen, so a game stopped on a win screen keeps them.
void GameController::SubscribeSavePoints() {
    upgradeSubscription = dataModel->PunchLevelChange.Subscribe([this](int) { dataModel->Save(); });
    // Coin changes during play are not written from here. The flag is raised in ShowWinScreen,
    // which first saves the level's own coins, and lowered in OnContinueClicked.
    rewardSubscription = dataModel->CurrencyChange.Subscribe([this](int) {
        if (onWinScreen) dataModel->Save();
    });
}

void GameController::OnDebugClear() {
    // Both clears come before the scene load, so the restarted game begins from the cleared state.
    // Without a project context the data is still cleared, but the running game stays as it is.
    levelManagementController->Clear();
    dataModel->Clear();
    if (!projectContext) {
        engine::Log::Error("GameController",
                           "no project context bound: cannot restart the game after a clear");
        return;
    }
    projectContext->LoadScene(0, engine::LoadSceneMode::Single);
}

// The test flag picks one of two sets of conditions, which share the first value and differ in the
// other two. It is read once, on the first frame.
void GameController::SetAdFrequency() {
    if (abTestController->AbTestData().AdFrequency60_5_0()) {
        kestrixMediator->SetInterstitialAdsDisplayConditions(60, 5, 0);
    } else {
        kestrixMediator->SetInterstitialAdsDisplayConditions(60, 30, 3);
    }
}

engine::Promise<> GameController::LoadLevelInstantly() {
    return engine::TaskPromise::Start(*this, LoadLevelBehindMenu());
}

engine::Task GameController::LoadLevelBehindMenu() {
    // A retry arrives here with the scale that OfferRetryOrRevive lowered to 0.05; normal speed
    // returns before the load starts.
    engine::Time::SetTimeScale(1.f);
    LevelController* level = co_await levelManagementController->LoadCurrentLevel<LevelController>();
    // A level that is still referenced hands its root position to the new one, which then appears
    // in the same place. On the first load there is none, and the new level stays where it was
    // loaded.
    if (currentLevel) level->RootTransform().SetPosition(currentLevel->RootTransform().Position());
    currentLevel = level;
    skyboxView->Apply(level->GetWorldStylingController().GetWorldStylingModel(), true);
    // The camera pose is derived from the player's position, so it is taken a frame after the
    // level was moved. currentLevel has to be set by then, because PutCameraInMenuPose goes
    // through Current().
    co_await engine::NextFrame{};
    PutCameraInMenuPose();
}

void GameController::PutCameraInMenuPose() {
    engine::Transform& camera = cameraController->transform();
    // The offset is added along the world axes, whichever way the player faces: with the player at
    // (2, 0, 10) and an offset of (0, 5, -8) the camera stands at (2, 5, 2).
    camera.SetPosition(Current().GetHumanPlayerController().transform().Position() +
                       settings->mainMenuCameraOffset);
    camera.SetRotation(engine::EulerToQuat(settings->mainMenuCameraAngle));
}

// The first-launch flag is cleared and saved before the menu appears, so a game stopped on the
// menu does not count as a first launch again. The level itself waits for Play().
engine::Promise<> GameController::TryStartGame() {
    if (dataModel->IsFirstLaunch()) {
        dataModel->SetIsFirstLaunch(false);
        dataModel->Save();
    }
    return Show(*mainScreenController);
}

void GameController::OnPlayClicked() {
    Play().WithName("GameController Play").Done();
}

engine::Promise<> GameController::Play() {
    return engine::TaskPromise::Start(*this, PlaySteps());
}

engine::Task GameController::PlaySteps() {
    // The move screen is brought up at once with its joystick graphic off, so no graphic lies over
    // the menu while that is still leaving. The graphic returns when the gameplay screen has
    // finished showing, and StartLevel comes last, after the screens have settled.
    moveScreenController->SetJoystickGraphicEnabled(false, true);
    co_await Show(*moveScreenController, true);
    co_await Hide(*mainScreenController);
    co_await Show(*gameplayScreenController);
    moveScreenController->SetJoystickGraphicEnabled(true, false);
    Current().StartLevel();
}

void GameController::OnLevelFinished(LevelFinishedSignal& signal) {
    if (signal.Success()) {
        bool worldCompleted = false;
        // Asked before the counters move: after IncreaseLevel and IncreaseProgress the answer
        // would concern the next level, and SetToCurrent could pick up the next world. The result
        // travels on as worldCompleted because it cannot be asked again in this form later.
        if (worldController->IsLastLevelOfWorld()) {
            worldWinScreenController->SetToCurrent();
            worldCompleted = true;
        }
        levelManagementController->IncreaseLevel();
        worldController->IncreaseProgress();
        // World progress goes to disk with the level counters, so a stop now resumes consistently.
        dataModel->Save();
        engine::TaskPromise::Start(*this, LevelWon(worldCompleted))
            .WithName("GameController level won")
            .Done();
        return;
    }
    // Two tasks run side by side: the play screens leave while time slows down, and the fail
    // screen follows the slowdown without waiting for them.
    engine::TaskPromise::Start(*this, HideScreensAfterLoss())
        .WithName("GameController level lost: screens")
        .Done();
    engine::TaskPromise::Start(*this, OfferRetryOrRevive()).WithName("GameController level lost").Done();
}

engine::Promise<> GameController::ScreensIdle() {
    // Awaited before the play screens are hidden, because a level can end while one of them is
    // still coming in.
    return engine::PromiseTools::WaitUntil(*this, [this] {
        return !moveScreenController->IsAnimating() && !gameplayScreenController->IsAnimating();
    });
}

engine::Promise<> GameController::HidePlayScreens() {
    return engine::Promise<>::All({Hide(*moveScreenController), Hide(*gameplayScreenController)});
}

// The joystick goes first, while the gameplay screen stays until the end sequence has run.
// RewardStep must come before ShowWinScreen: it decides whether the win screen shows the earned
// text, and the save in ShowWinScreen counts on the coins being credited.
engine::Task GameController::LevelWon(bool worldCompleted) {
    co_await ScreensIdle();
    co_await Hide(*moveScreenController);
    co_await Current().PlayMoveToFinishAnimation();
    co_await Current().PlayEndSequence();
    co_await HidePlayScreens();
    co_await Current().PlayFinishAnimation();
    co_await engine::PromiseTools::Duration(kWinScreenDelay);
    co_await RewardStep(worldCompleted);
    co_await ShowWinScreen(worldCompleted);
}

engine::Task GameController::HideScreensAfterLoss() {
    co_await ScreensIdle();
    co_await HidePlayScreens();
}

engine::Task GameController::OfferRetryOrRevive() {
    // The tween runs on unscaled time. On scaled time it would slow itself down as it lowers the
    // scale, and take longer than its one second.
    co_await engine::Tweens::GetPromise(
        engine::Tween::TimeScaleTo(kFailTimeScale, kFailSlowDownDuration).SetUnscaled(true));
    co_await Show(GetFailScreen());
}

// More than a getter: choosing the retry screen also resets its mark for having come from the
// revive offer. It is called after the slowdown, just before the chosen screen is shown.
ScreenController& GameController::GetFailScreen() {
    if (Current().OffersRevive()) return *reviveScreenController;
    retryScreenController->SetTransitionFromRevive(false);
    return *retryScreenController;
}

// There are three cases. Without a bonus sequence nothing is animated and the win screen shows the
// earned text. With one inside a world, the coins gather in the middle and wait there until
// ContinueToNextLevel sends them off. With one at the end of a world, they fly now and the bonus
// screen is hidden, since ContinueToNextLevel skips the flight in that case.
engine::Promise<> GameController::RewardStep(bool worldCompleted) {
    if (!Current().GetBonusSequenceView().WasPlayed()) {
        levelWinScreenController->SetShowEarnedText(true);
        return engine::Promise<>::Resolved();
    }
    if (!worldCompleted) {
        levelWinScreenController->SetShowEarnedText(false);
        return bonusEarnScreenController->AnimateCurrencyToMiddle();
    }
    currencyEarnView->PlayFromScreenPosition(Current().CurrencyAwarded(), BonusCoinScreenPosition());
    return Hide(*bonusEarnScreenController);
}

engine::Promise<> GameController::ShowWinScreen(bool worldCompleted) {
    // The level's coins are all credited by now.
    dataModel->Save();
    // Raised before the screen starts to show, so a reward credited while it is still coming in is
    // saved too.
    onWinScreen = true;
    return worldCompleted ? Show(*worldWinScreenController) : Show(*levelWinScreenController);
}

engine::vec3 GameController::BonusCoinScreenPosition() const {
    // The transform's position is handed on as a screen position without any conversion.
    return bonusCoinTarget->transform().Position();
}

void GameController::OnRevive() {
    engine::TaskPromise::Start(*this, ReviveSteps()).WithName("GameController revive").Done();
}

engine::Task GameController::ReviveSteps() {
    moveScreenController->SetJoystickGraphicEnabled(false, true);
    Show(*moveScreenController, true).Done();
    co_await Hide(*reviveScreenController);
    // Left running beside the next step, so speed returns over 0.2 seconds while the gameplay
    // screen comes in. It is unscaled because the scale starts at 0.05, where scaled time would
    // barely advance it.
    engine::Tween::TimeScaleTo(1.f, kReviveSpeedUpDuration).SetUnscaled(true);
    co_await Show(*gameplayScreenController);
    // The joystick graphic waits for the revive to finish, as it waits for the screens in
    // PlaySteps.
    co_await Current().RevivePlayer();
    moveScreenController->SetJoystickGraphicEnabled(true, false);
}

void GameController::OnRetryClicked() {
    engine::TaskPromise::Start(*this, RetrySteps()).WithName("GameController retry").Done();
}

engine::Task GameController::RetrySteps() {
    // The buttons are switched off first, so a second tap during the ad or the hide cannot start
    // another retry.
    retryScreenController->ToggleInteractable(false);
    co_await kestrixMediator->TryShowInterstitialAd();
    co_await Hide(*retryScreenController);
    // Back to the menu as on a first start: without the joystick, whose resting ring would
    // otherwise lie over the menu's buttons and take their taps.
    co_await Hide(*moveScreenController, true);
    // Here the old level is gone before the new one is loaded. ContinueToNextLevel does the
    // reverse and keeps both until the camera has moved across.
    co_await levelManagementController->UnloadLevel(Current());
    co_await LoadLevelInstantly();
    // A menu still moving comes back once it is idle, rather than refusing the retry.
    co_await mainScreenController->ToggleWhenIdle(true, false);
}

void GameController::OnContinueClicked() {
    onWinScreen = false;
    // Without a target the camera stops following the player, which leaves it free for the glide
    // in BringInNextLevel.
    cameraController->SetTarget(nullptr);
    // The win is already counted by now, so zero means that it closed a world and a new one has
    // begun. After the second level of a longer world the count would be 2, and this is false.
    const bool worldCompleted = worldController->LevelsCompletedSinceNewWorld() == 0;
    // Deactivated rather than destroyed: BringInNextLevel still reads this player's position to
    // place the next level.
    Current().GetHumanPlayerController().gameObject().SetActive(false);
    engine::TaskPromise::Start(*this, ContinueToNextLevel(worldCompleted))
        .WithName("GameController continue")
        .Done();
}

engine::Task GameController::ContinueToNextLevel(bool worldCompleted) {
    ScreenController& winScreen = worldCompleted ? static_cast<ScreenController&>(*worldWinScreenController)
                                                 : static_cast<ScreenController&>(*levelWinScreenController);
    winScreen.ToggleInteractable(false);
    // No interstitial right after a rewarded video on an ordinary win screen.
    if (worldCompleted || !levelWinScreenController->WasRvSuccesfullyUsed())
        co_await kestrixMediator->TryShowInterstitialAd();
    Show(*moveScreenController, true).Done();
    moveScreenController->SetJoystickGraphicEnabled(false, true);
    // The counterpart of RewardStep: coins left in the middle of the screen fly to the balance
    // now. At the end of a world they have already flown, so the flight must not be repeated.
    if (Current().GetBonusSequenceView().WasPlayed() && !worldCompleted)
        currencyEarnView->PlayFromScreenPosition(Current().CurrencyAwarded(), BonusCoinScreenPosition());
    co_await Hide(*bonusEarnScreenController);
    co_await Hide(winScreen);
    LevelController* nextLevel = co_await levelManagementController->LoadCurrentLevel<LevelController>();
    // BringInNextLevel swaps currentLevel, so Current() is the finished level above this line and
    // the new one below it.
    co_await engine::TaskPromise::Start(*this, BringInNextLevel(*nextLevel));
    moveScreenController->SetJoystickGraphicEnabled(true, false);
    Current().StartLevel();
    // The progress screen follows an ordinary win and appears when the next level has already
    // started; after a completed world it is left out.
    if (worldCompleted) co_return;
    co_await Show(*worldProgressScreen);
    co_await Hide(*worldProgressScreen, true);
}

engine::Task GameController::BringInNextLevel(LevelController& nextLevel) {
    PlaceNextLevel(nextLevel, Current().GetHumanPlayerController().transform().Position());
    // A plain reference could dangle across the frame waits. The Ref can be tested afterwards, and
    // an unloaded level then ends the task with an exception.
    const engine::Ref<LevelController> next(&nextLevel);
    for (int frame = 0; frame < kFramesBeforeSkyFade; ++frame) co_await engine::NextFrame{};
    if (!next) throw std::runtime_error("the next level was unloaded before it was shown");
    skyboxView->Apply(next->GetWorldStylingController().GetWorldStylingModel(), false);
    // Taken from the new level's player after PlaceNextLevel has moved it, so the glide ends where
    // the camera belongs for the coming run.
    const engine::vec3 target =
        cameraController->GetTargetPosition(next->GetHumanPlayerController().transform().Position());
    co_await engine::Tweens::GetPromise(
        engine::TransformTweens::Move(cameraController->transform(), target, kCameraGlideDuration)
            .SetEase(engine::Ease::InOutQuad));
    // The old level stays until the glide is over because the camera starts out looking at it.
    // currentLevel changes after the unload, which still needs Current() to name the old one.
    co_await levelManagementController->UnloadLevel(Current());
    currentLevel = next;
    co_await Show(*gameplayScreenController);
}

void GameController::PlaceNextLevel(LevelController& nextLevel, const engine::vec3& playerPosition) {
    engine::Transform& root = nextLevel.RootTransform();
    const engine::vec3 rootPosition = root.Position();
    const auto bounds = engine::SceneObjects::CalculateBounds(root.gameObject());
    // A level with nothing to measure is treated as a point at its root: it is still placed by the
    // player and the offset, with a warning in the log.
    const engine::vec3 center = bounds ? bounds->Center() : rootPosition;
    const engine::vec3 extents = bounds ? bounds->Extents() : engine::vec3(0.f);
    if (!bounds)
        engine::Log::Warning("GameController",
                             "level " + nextLevel.LevelInstanceId() + " has nothing to measure");
    // Subtracting the centre's distance from the root puts the box, not the root, on the player;
    // adding half the depth then moves its near face there. With the player at (2, 0, 50), root
    // (10, 0, 0), centre (11, 1, 20), extents (5, 2, 20) and offset (0, 0, 3), the root lands at
    // (1, 0, 53). The centre is then at x 2 and z 73, and the near face at z 53, three units past
    // the player.
    const engine::vec3 placed = engine::vec3(playerPosition.x - (center.x - rootPosition.x), 0.f,
                                             playerPosition.z - (center.z - rootPosition.z)) +
                                settings->levelOffset + engine::vec3(0.f, 0.f, extents.z);
    root.SetPosition(placed);
}

}  // namespace game
