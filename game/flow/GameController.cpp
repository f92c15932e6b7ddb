#include "game/flow/GameController.h"

#include <stdexcept>

#include "engine/async/Ease.h"
#include "engine/async/TransformTweens.h"
#include "engine/async/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/di/Injector.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/camera/CameraController.h"
#include "game/feedback/FeedbackController.h"
#include "game/flow/ContinueSignal.h"
#include "game/flow/DataModel.h"
#include "game/flow/PlaySignal.h"
#include "game/flow/ProjectContext.h"
#include "game/flow/RetrySignal.h"
#include "game/flow/ReviveSignal.h"
#include "game/flow/Settings.h"
#include "game/helpers/PromiseTools.h"
#include "game/helpers/SceneObjects.h"
#include "game/helpers/Tweens.h"
#include "game/input/MoveScreenController.h"
#include "game/interactables/BonusSequenceView.h"
#include "game/level/AbstractLevelManagementController.h"
#include "game/level/LevelController.h"
#include "game/level/LevelFinishedSignal.h"
#include "game/player/HumanPlayerController.h"
#include "game/publisher/AbTestController.h"
#include "game/publisher/KestrixMediator.h"
#include "game/screens/BonusEarnScreenController.h"
#include "game/screens/GameplayScreenController.h"
#include "game/screens/LevelWinScreenController.h"
#include "game/screens/MainScreenController.h"
#include "game/screens/RetryScreenController.h"
#include "game/screens/ReviveScreenController.h"
#include "game/screens/WorldProgressScreen.h"
#include "game/screens/WorldWinScreenController.h"
#include "game/tooling/DebugOptions.h"
#include "game/widgets/BonusCoinTarget.h"
#include "game/widgets/CurrencyEarnView.h"
#include "game/widgets/CurrencyView.h"
#include "game/worlds/SkyboxView.h"
#include "game/worlds/WorldController.h"
#include "game/worlds/WorldStylingController.h"

namespace game {

namespace {

constexpr float kFailTimeScale = 0.05f;
constexpr float kFailSlowDownDuration = 1.f;
constexpr float kReviveSpeedUpDuration = 0.2f;
constexpr float kWinScreenDelay = 1.5f;
constexpr float kCameraGlideDuration = 1.5f;
constexpr int kFramesBeforeSkyFade = 3;

// The controller behind a chain step; a main scene that ended while the chain ran stops it.
GameController& Live(const engine::Ref<GameController>& game) {
    if (!game) throw std::runtime_error("the main scene ended during the game flow's sequence");
    return *game;
}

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
    debugOptions = in.TryResolve<DebugOptions>();
    projectContext = in.TryResolve<ProjectContext>();
}

LevelController* GameController::CurrentLevel() const {
    return currentLevel.Get();
}

void GameController::SetCurrentLevel(LevelController* level) {
    currentLevel = level;
}

LevelController& GameController::Current() const {
    if (!currentLevel) throw std::logic_error("no level is loaded");
    return *currentLevel;
}

void GameController::OnFirstFrame() {
    AbstractGameController::OnFirstFrame();
    if (debugOptions) clearSubscription = debugOptions->Clear.Subscribe([this] { OnDebugClear(); });
    SetAdFrequency();
    SubscribeSignals();
    SubscribeSavePoints();
    kestrixMediator->ShowGdprBanner();
    kestrixMediator->ToggleShowBanner(true);
    currencyView->SetAmount(dataModel->Currency());
    skyboxView->SetTarget(&cameraController->transform());
    Hide(*moveScreenController, true);
    feedbackController->SetIsHapticEnabled(dataModel->IsHapticEnabled());
    engine::Ref<GameController> self(this);
    LoadLevelInstantly()
        .Then([self] { return PromiseTools::WaitFrame(Live(self)); })
        .Then([self] { return Hide(*Live(self).fadeScreenController); })
        .Then([self] {
            GameController& game = Live(self);
            Show(*game.currencyScreenController);
            return game.TryStartGame();
        })
        .WithName("GameController start-up")
        .Done();
}

void GameController::OnDestroy() {
    // The debug options outlive the main scene; a clear after a restart must not reach this one.
    if (debugOptions && clearSubscription) debugOptions->Clear.Unsubscribe(clearSubscription);
    if (dataModel) {
        dataModel->PunchLevelChange.Unsubscribe(upgradeSubscription);
        dataModel->CurrencyChange.Unsubscribe(rewardSubscription);
    }
    clearSubscription = upgradeSubscription = rewardSubscription = 0;
}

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
    rewardSubscription = dataModel->CurrencyChange.Subscribe([this](int) {
        if (onWinScreen) dataModel->Save();
    });
}

void GameController::OnDebugClear() {
    levelManagementController->Clear();
    dataModel->Clear();
    if (!projectContext) {
        engine::Log::Error("GameController",
                           "no project context bound: cannot restart the game after a clear");
        return;
    }
    projectContext->LoadScene(0, engine::LoadSceneMode::Single);
}

void GameController::SetAdFrequency() {
    if (abTestController->AbTestData().AdFrequency60_5_0()) {
        kestrixMediator->SetInterstitialAdsDisplayConditions(60, 5, 0);
    } else {
        kestrixMediator->SetInterstitialAdsDisplayConditions(60, 30, 3);
    }
}

engine::Promise<> GameController::LoadLevelInstantly() {
    engine::Time::SetTimeScale(1.f);
    engine::Ref<GameController> self(this);
    return levelManagementController->LoadCurrentLevel<LevelController>()
        .Then([self](LevelController* level) {
            GameController& game = Live(self);
            if (game.currentLevel)
                level->RootTransform().SetPosition(game.currentLevel->RootTransform().Position());
            game.currentLevel = level;
            game.skyboxView->Apply(level->GetWorldStylingController().GetWorldStylingModel(), true);
            return PromiseTools::WaitFrame(game);
        })
        .Then([self] { Live(self).PutCameraInMenuPose(); });
}

void GameController::PutCameraInMenuPose() {
    engine::Transform& camera = cameraController->transform();
    camera.SetPosition(Current().GetHumanPlayerController().transform().Position() +
                       settings->mainMenuCameraOffset);
    camera.SetRotation(engine::EulerToQuat(settings->mainMenuCameraAngle));
}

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
    moveScreenController->SetJoystickGraphicEnabled(false, true);
    engine::Ref<GameController> self(this);
    return Show(*moveScreenController, true)
        .Then([self] { return Hide(*Live(self).mainScreenController); })
        .Then([self] { return Show(*Live(self).gameplayScreenController); })
        .Then([self] {
            GameController& game = Live(self);
            game.moveScreenController->SetJoystickGraphicEnabled(true, false);
            game.Current().StartLevel();
        });
}

void GameController::OnLevelFinished(LevelFinishedSignal& signal) {
    engine::Ref<GameController> self(this);
    engine::Promise<> screensIdle = PromiseTools::WaitUntil(*this, [self] {
        return !self ||
               (!self->moveScreenController->IsAnimating() && !self->gameplayScreenController->IsAnimating());
    });
    if (signal.Success()) {
        bool worldCompleted = false;
        if (worldController->IsLastLevelOfWorld()) {
            worldWinScreenController->SetToCurrent();
            worldCompleted = true;
        }
        levelManagementController->IncreaseLevel();
        worldController->IncreaseProgress();
        // World progress goes to disk with the level counters, so a stop now resumes consistently.
        dataModel->Save();
        screensIdle.Then([self] { return Hide(*Live(self).moveScreenController); })
            .Then([self] { return Live(self).Current().PlayMoveToFinishAnimation(); })
            .Then([self] { return Live(self).Current().PlayEndSequence(); })
            .Then([self, worldCompleted] { return Live(self).FinishLevelWon(worldCompleted); })
            .WithName("GameController level won")
            .Done();
        return;
    }
    screensIdle
        .Then([self] {
            GameController& game = Live(self);
            return engine::Promise<>::All(
                {Hide(*game.moveScreenController), Hide(*game.gameplayScreenController)});
        })
        .WithName("GameController level lost: screens")
        .Done();
    Tweens::GetPromise(engine::Tween::TimeScaleTo(kFailTimeScale, kFailSlowDownDuration).SetUnscaled(true))
        .Then([self] { return Show(Live(self).Current().GetFailScreen()); })
        .WithName("GameController level lost")
        .Done();
}

engine::Promise<> GameController::FinishLevelWon(bool worldCompleted) {
    engine::Ref<GameController> self(this);
    return engine::Promise<>::All({Hide(*moveScreenController), Hide(*gameplayScreenController)})
        .Then([self] { return Live(self).Current().PlayFinishAnimation(); })
        .Then([] { return PromiseTools::Duration(kWinScreenDelay); })
        .Then([self, worldCompleted] { return Live(self).RewardStep(worldCompleted); })
        .Then([self, worldCompleted] { return Live(self).ShowWinScreen(worldCompleted); });
}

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
    onWinScreen = true;
    return worldCompleted ? Show(*worldWinScreenController) : Show(*levelWinScreenController);
}

engine::vec3 GameController::BonusCoinScreenPosition() const {
    return bonusCoinTarget->transform().Position();
}

void GameController::OnRevive() {
    moveScreenController->SetJoystickGraphicEnabled(false, true);
    Show(*moveScreenController, true);
    engine::Ref<GameController> self(this);
    Hide(*reviveScreenController)
        .Then([self] {
            GameController& game = Live(self);
            engine::Tween::TimeScaleTo(1.f, kReviveSpeedUpDuration).SetUnscaled(true);
            return Show(*game.gameplayScreenController);
        })
        .Then([self] { return Live(self).Current().RevivePlayer(); })
        .Then([self] { Live(self).moveScreenController->SetJoystickGraphicEnabled(true, false); })
        .WithName("GameController revive")
        .Done();
}

void GameController::OnRetryClicked() {
    engine::Ref<GameController> self(this);
    engine::Promise<>::Resolved()
        .Then([self] {
            GameController& game = Live(self);
            game.retryScreenController->ToggleInteractable(false);
            return game.kestrixMediator->TryShowInterstitialAd();
        })
        .Then([self] { return Hide(*Live(self).retryScreenController); })
        // Back to the menu as on a first start: without the joystick, whose resting ring would
        // otherwise lie over the menu's buttons and take their taps.
        .Then([self] { return Hide(*Live(self).moveScreenController, true); })
        .Then([self] {
            GameController& game = Live(self);
            return game.levelManagementController->UnloadLevel(game.Current());
        })
        .Then([self] { return Live(self).LoadLevelInstantly(); })
        .Then([self] { return Show(*Live(self).mainScreenController); })
        .WithName("GameController retry")
        .Done();
}

void GameController::OnContinueClicked() {
    onWinScreen = false;
    cameraController->SetTarget(nullptr);
    const bool worldCompleted = worldController->LevelsCompletedSinceNewWorld() == 0;
    Current().GetHumanPlayerController().gameObject().SetActive(false);
    ContinueToNextLevel(worldCompleted).WithName("GameController continue").Done();
}

engine::Promise<> GameController::ContinueToNextLevel(bool worldCompleted) {
    ScreenController* winScreen = worldCompleted ? static_cast<ScreenController*>(worldWinScreenController)
                                                 : static_cast<ScreenController*>(levelWinScreenController);
    engine::Ref<GameController> self(this);
    return engine::Promise<>::Resolved()
        .Then([winScreen] { winScreen->ToggleInteractable(false); })
        .Then([self, worldCompleted] {
            GameController& game = Live(self);
            // No interstitial right after a rewarded video on an ordinary win screen.
            if (worldCompleted || !game.levelWinScreenController->WasRvSuccesfullyUsed()) {
                return game.kestrixMediator->TryShowInterstitialAd();
            }
            return engine::Promise<>::Resolved();
        })
        .Then([self, worldCompleted] {
            GameController& game = Live(self);
            Show(*game.moveScreenController, true);
            game.moveScreenController->SetJoystickGraphicEnabled(false, true);
            if (game.Current().GetBonusSequenceView().WasPlayed() && !worldCompleted) {
                game.currencyEarnView->PlayFromScreenPosition(game.Current().CurrencyAwarded(),
                                                              game.BonusCoinScreenPosition());
            }
        })
        .Then([self] { return Hide(*Live(self).bonusEarnScreenController); })
        .Then([winScreen] { return Hide(*winScreen); })
        .Then([self] { return Live(self).levelManagementController->LoadCurrentLevel<LevelController>(); })
        .Then([self](LevelController* nextLevel) { return Live(self).BringInNextLevel(*nextLevel); })
        .Then([self, worldCompleted] {
            GameController& game = Live(self);
            game.moveScreenController->SetJoystickGraphicEnabled(true, false);
            game.Current().StartLevel();
            if (worldCompleted) return engine::Promise<>::Resolved();
            engine::Ref<GameController> again(&game);
            return Show(*game.worldProgressScreen).Then([again] {
                return Hide(*Live(again).worldProgressScreen, true);
            });
        });
}

engine::Promise<> GameController::BringInNextLevel(LevelController& nextLevel) {
    PlaceNextLevel(nextLevel, Current().GetHumanPlayerController().transform().Position());
    engine::Ref<GameController> self(this);
    engine::Ref<LevelController> next(&nextLevel);
    return PromiseTools::WaitFrames(*this, kFramesBeforeSkyFade)
        .Then([self, next] {
            GameController& game = Live(self);
            if (!next) throw std::runtime_error("the next level was unloaded before it was shown");
            game.skyboxView->Apply(next->GetWorldStylingController().GetWorldStylingModel(), false);
            const engine::vec3 target = game.cameraController->GetTargetPosition(
                next->GetHumanPlayerController().transform().Position());
            return Tweens::GetPromise(engine::TransformTweens::Move(game.cameraController->transform(),
                                                                    target, kCameraGlideDuration)
                                          .SetEase(engine::Ease::InOutQuad));
        })
        .Then([self] {
            GameController& game = Live(self);
            return game.levelManagementController->UnloadLevel(game.Current());
        })
        .Then([self, next] {
            GameController& game = Live(self);
            game.currentLevel = next;
            return Show(*game.gameplayScreenController);
        });
}

void GameController::PlaceNextLevel(LevelController& nextLevel, const engine::vec3& playerPosition) {
    engine::Transform& root = nextLevel.RootTransform();
    const engine::vec3 rootPosition = root.Position();
    const auto bounds = SceneObjects::CalculateBounds(root.gameObject());
    const engine::vec3 center = bounds ? bounds->Center() : rootPosition;
    const engine::vec3 extents = bounds ? bounds->Extents() : engine::vec3(0.f);
    if (!bounds)
        engine::Log::Warning("GameController",
                             "level " + nextLevel.LevelInstanceId() + " has nothing to measure");
    const engine::vec3 placed = engine::vec3(playerPosition.x - (center.x - rootPosition.x), 0.f,
                                             playerPosition.z - (center.z - rootPosition.z)) +
                                settings->levelOffset + engine::vec3(0.f, 0.f, extents.z);
    root.SetPosition(placed);
}

}  // namespace game
