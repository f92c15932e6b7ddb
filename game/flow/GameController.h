#pragma once

#include "engine/async/Promise.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "game/flow/AbstractGameController.h"

namespace engine {
class SignalBus;
}

namespace game {

class AbTestController;
class AbstractLevelManagementController;
class BonusCoinTarget;
class BonusEarnScreenController;
class CameraController;
class CurrencyEarnView;
class CurrencyView;
class DataModel;
class DebugOptions;
class FeedbackController;
class GameplayScreenController;
class KestrixMediator;
class LevelController;
class LevelFinishedSignal;
class LevelWinScreenController;
class MainScreenController;
class MoveScreenController;
class ProjectContext;
class RetryScreenController;
class ReviveScreenController;
class ScreenController;
class SkyboxView;
class WorldController;
class WorldProgressScreen;
class WorldWinScreenController;
struct Settings;

// The main flow of the game, from start-up through play, win, failure, revive, retry and the next
// level. It owns no gameplay: it reacts to the play, continue, retry, revive and level-finished
// signals, sequences the screens in frame tasks that await their promises, loads and unloads levels through
// the level manager, places each new level straight ahead of the player, moves the camera, restyles the sky
// and advances level and world progress.
//
// What reaches the disk when: the level counters and the world progress the moment a level is won
// (before any animation), the level's coins once its end sequence has credited them (before the
// win screen shows), a reward earned on a win screen and an upgrade as they happen, and everything
// at the data store's own save points. A game stopped at any moment resumes on a consistent level.
class GameController : public AbstractGameController {
  public:
    // The level being played or shown behind the main menu; nullptr until the first one loaded.
    LevelController* CurrentLevel() const;
    void SetCurrentLevel(LevelController* level);

    // What a failed run is offered: the revive when the current level offers it, the retry
    // otherwise (entered directly, not from the revive offer).
    ScreenController& GetFailScreen();

    // Loads the current level behind the main menu, camera in its menu pose.
    engine::Promise<> LoadLevelInstantly();
    engine::Promise<> TryStartGame();
    // Leaves the main menu and starts the current level.
    engine::Promise<> Play();
    void SetAdFrequency();

    void OnPlayClicked();
    void OnContinueClicked();
    void OnRetryClicked();
    void OnRevive();
    void OnLevelFinished(LevelFinishedSignal& signal);
    // Moves a newly loaded level so that it continues straight ahead of where the player stopped:
    // its box centred on the player sideways, its root on the ground, its near face at the player's
    // depth, all shifted by the settings' level offset.
    void PlaceNextLevel(LevelController& nextLevel, const engine::vec3& playerPosition);

    void Inject(engine::Injector& injector) override;
    void OnDestroy() override;

  protected:
    void OnFirstFrame() override;

  private:
    void SubscribeSignals();
    void SubscribeSavePoints();
    void OnDebugClear();
    // The flows, each a frame task that reads in the order its steps happen.
    engine::Task StartUp();
    engine::Task LoadLevelBehindMenu();
    engine::Task PlaySteps();
    engine::Task LevelWon(bool worldCompleted);
    engine::Task HideScreensAfterLoss();
    engine::Task OfferRetryOrRevive();
    engine::Task ReviveSteps();
    engine::Task RetrySteps();
    engine::Task ContinueToNextLevel(bool worldCompleted);
    engine::Task BringInNextLevel(LevelController& nextLevel);
    // Resolves once the joystick and the gameplay screen have stopped animating.
    engine::Promise<> ScreensIdle();
    // Hides the joystick and the gameplay screen together.
    engine::Promise<> HidePlayScreens();
    engine::Promise<> RewardStep(bool worldCompleted);
    engine::Promise<> ShowWinScreen(bool worldCompleted);
    void PutCameraInMenuPose();
    engine::vec3 BonusCoinScreenPosition() const;
    LevelController& Current() const;

    engine::Ref<LevelController> currentLevel;
    ReviveScreenController* reviveScreenController = nullptr;
    GameplayScreenController* gameplayScreenController = nullptr;
    MoveScreenController* moveScreenController = nullptr;
    AbstractLevelManagementController* levelManagementController = nullptr;
    engine::SignalBus* signalBus = nullptr;
    LevelWinScreenController* levelWinScreenController = nullptr;
    CameraController* cameraController = nullptr;
    const Settings* settings = nullptr;
    ScreenController* fadeScreenController = nullptr;
    MainScreenController* mainScreenController = nullptr;
    KestrixMediator* kestrixMediator = nullptr;
    ScreenController* currencyScreenController = nullptr;
    CurrencyView* currencyView = nullptr;
    // May go before this controller when the main scene ends.
    engine::Ref<DataModel> dataModel;
    SkyboxView* skyboxView = nullptr;
    WorldController* worldController = nullptr;
    WorldProgressScreen* worldProgressScreen = nullptr;
    WorldWinScreenController* worldWinScreenController = nullptr;
    RetryScreenController* retryScreenController = nullptr;
    AbTestController* abTestController = nullptr;
    FeedbackController* feedbackController = nullptr;
    BonusEarnScreenController* bonusEarnScreenController = nullptr;
    CurrencyEarnView* currencyEarnView = nullptr;
    BonusCoinTarget* bonusCoinTarget = nullptr;
    DebugOptions* debugOptions = nullptr;
    ProjectContext* projectContext = nullptr;

    engine::Event<>::Token clearSubscription = 0;
    engine::Event<int>::Token upgradeSubscription = 0;
    engine::Event<int>::Token rewardSubscription = 0;
    // A win screen is up: coins credited now are a reward and saved at once.
    bool onWinScreen = false;
};

}  // namespace game
