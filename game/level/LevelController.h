#pragma once

#include <vector>

#include "engine/async/Promise.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "game/feedback/IFeedbackObject.h"
#include "game/level/AbstractLevel.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

class BonusController;
class BonusSequenceView;
class CameraController;
class ComputerPlayerController;
class ComputerDieSignal;
class FeedbackController;
class FinishController;
class HumanPlayerController;
class ICoinFlight;
class ICoinTarget;
class ILevelHud;
class KestrixMediator;
class WorldStylingController;
struct Settings;

// The root of every level scene: it knows the level's player, enemies, finish gate, bonus and
// world styling. It hands control to the characters while the level is in play, counts knocked-out
// enemies and their points for the fever bar, walks the player to the gate and plays the end
// sequence, revives the player once, and says whether a failed run may be offered the revive. The
// game flow drives it; it reaches the HUD and the coins' flight through ILevelHud and ICoinFlight.
class LevelController : public AbstractLevel, public IFeedbackObject {
  public:
    static void Register(engine::TypeRegistry& types);

    // Authored: the points the level can give in total (-1: not set).
    int maximumAttainablePoints = -1;

    int CurrencyAwarded() const { return currencyAwarded; }
    HumanPlayerController& GetHumanPlayerController() const { return *humanPlayerController; }
    WorldStylingController& GetWorldStylingController() const { return *worldStylingController; }
    BonusSequenceView& GetBonusSequenceView() const { return *bonusSequenceView; }
    BonusController& GetBonusController() const { return *bonusController; }
    const std::vector<ComputerPlayerController*>& ComputerPlayerControllers() const {
        return computerPlayerControllers;
    }
    int TotalPointsAttained() const { return totalPointsAttained; }
    int MaximumAttainablePoints() const { return maximumAttainablePoints; }
    void SetMaximumAttainablePoints(int value) { maximumAttainablePoints = value; }
    int EnemiesKilled() const { return enemiesKilled; }
    bool RevivedOnce() const { return revivedOnce; }

    void StartLevel() override;
    // Hands control to (or takes it from) the player and every enemy; the camera follows the
    // player while the level is active.
    void SetActivated(bool value) override;
    // Walks the player to the gate's rim and turns it to face the gate; resolved at once, the moves
    // run on for 0.3 s.
    engine::Promise<> PlayMoveToFinishAnimation();
    // The bonus sequence when it can be played, else the default punch of the gate.
    engine::Promise<> PlayEndSequence();
    engine::Promise<> PlayFinishAnimation();
    // Once per level: the player gets up at a safe recorded spot and play resumes.
    engine::Promise<> RevivePlayer();
    // A failed run is offered the revive when a rewarded video is ready, no revive was used yet
    // and an enemy was knocked out; the retry otherwise.
    bool OffersRevive() const;
    // Objects made for this level only (material copies and the like), destroyed with it.
    void RegisterDestroyObject(engine::GameObject& object);
    void OnComputerDies(ComputerDieSignal& signal);

    void Inject(engine::Injector& injector) override;
    void OnCreate() override;
    void OnDestroy() override;

  private:
    engine::Promise<> PlayDefaultEndSequence();
    engine::Promise<> PlayBonusSequence();
    engine::Promise<> Wait(float seconds);
    // The sequences behind the promises above, as frame tasks of the level: they end with it.
    engine::Task PunchOpenTheGate();
    engine::Task PlayBonusAndCollect();
    engine::Task CheerAtTheGate();
    engine::Task ReviveSteps();

    int currencyAwarded = 0;
    HumanPlayerController* humanPlayerController = nullptr;
    WorldStylingController* worldStylingController = nullptr;
    BonusSequenceView* bonusSequenceView = nullptr;
    BonusController* bonusController = nullptr;
    CameraController* cameraController = nullptr;
    FinishController* finishController = nullptr;
    FeedbackController* feedbackController = nullptr;
    const Settings* settings = nullptr;
    KestrixMediator* kestrixMediator = nullptr;
    // Where the bonus end's coins fly: the bonus screen's counter.
    ICoinTarget* bonusCoinTarget = nullptr;
    ICoinFlight* coinFlight = nullptr;
    ILevelHud* levelHud = nullptr;
    std::vector<ComputerPlayerController*> computerPlayerControllers;
    std::vector<engine::Ref<engine::GameObject>> destroyObjects;
    engine::SignalBus::Token computerDieSubscription = 0;
    int enemiesKilled = 0;
    int totalPointsAttained = 0;
    bool revivedOnce = false;
};

}  // namespace game
