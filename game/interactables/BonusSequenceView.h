#pragma once

#include "engine/async/Promise.h"
#include "engine/core/Event.h"
#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "game/feedback/IFeedbackObject.h"
#include "game/input/InputFilterController.h"

namespace engine {
class Container;
}

namespace game {

class BonusController;
class FeedbackController;
class FinishController;
class HumanPlayerController;
class IBonusScreen;
class ILevelHud;
class InputController;
class LevelController;
struct Settings;

// The bonus end of a level. Once the bonus screen and the swelling fever bar are in, the player
// pounds the finish gate with alternating quick punches while the fever meter drains over a time
// proportional to how full it was. He punches by himself every FeverPunchIntervalMax seconds; a
// tap punches sooner, but never closer than FeverPunchIntervalMin to the last punch. Each punch
// lands FeverPunchIntervalMin after it starts: the first opens the gate, every later one squashes
// its pile, and each showers CurrencyPerPunch coins. When the meter is empty the bar pops away,
// the player steps back, and the sequence ends once the last shower is over.
class BonusSequenceView : public engine::Component, public engine::Injectable, public IFeedbackObject {
  public:
    // Feedback of the bonus punches goes out under this id.
    static constexpr int kFeedbackId = -1;

    // Coins earned by this sequence's punches.
    int CurrencyAwarded() const { return currencyAwarded; }
    // The sequence was started in this level.
    bool WasPlayed() const { return wasPlayed; }
    bool IsPlaying() const { return isPlaying; }
    // The meter now, 0..1.
    float Value() const { return currentFever; }
    // Seconds the meter takes to drain, fixed at the start.
    float FeverDuration() const { return feverDuration; }
    // Punches whose coin shower has not ended yet.
    int ActiveCurrencySemaphore() const { return activeCurrencySemaphore; }

    // Resolves once the meter is empty and the last punch's coins have been showered.
    engine::Promise<> Play();

    void Inject(engine::Injector& injector) override;
    void Update() override;
    void OnDestroy() override;

  private:
    // Brings in the bonus screen and the swelling fever bar, then starts the pounding.
    engine::Task ComeIn();
    void StartSequence();
    void OnTouch(bool began);
    void PunchClock(bool tap);
    void Punch(bool withFeedback);
    engine::Task PunchAndShower(bool withFeedback);
    engine::Promise<> HitGate(bool withFeedback);
    engine::Task ResolveAfterTheLastShower();
    void Finish();
    void SetTapSurfaceActive(bool active);
    void Unsubscribe();

    const Settings* settings = nullptr;
    InputController* inputController = nullptr;
    FinishController* finishController = nullptr;
    LevelController* levelController = nullptr;
    // The level's player, taken from the level when the sequence starts.
    HumanPlayerController* humanPlayerController = nullptr;
    FeedbackController* feedbackController = nullptr;
    ILevelHud* levelHud = nullptr;
    IBonusScreen* bonusScreen = nullptr;
    // The bonus controller also needs this view, so it is looked up when the sequence starts.
    engine::Container* container = nullptr;

    int currencyAwarded = 0;
    bool wasPlayed = false;
    bool isPlaying = false;
    float currentFever = 0.f;
    float startFever = 0.f;
    float feverDuration = 0.f;
    float feverTimeElapsed = 0.f;
    float lastFeverPunchTime = 0.f;
    engine::Promise<> promise;
    int activeCurrencySemaphore = 0;
    engine::Event<bool>::Token touchSubscription = 0;
    // The bonus screen's tap surface.
    engine::Ref<InputFilterController> tapSurface;
};

}  // namespace game
