#pragma once

#include "engine/scene/Ref.h"
#include "game/screens/ScreenController.h"

namespace engine {
class Button;
class SignalBus;
class Timer;
class TypeRegistry;
}  // namespace engine

namespace game {

class KestrixMediator;
class ProgressView;
class RetryScreenController;
struct Settings;

// The revive offer after the player went down: once its video panel has come in, a countdown
// runs and, after a short delay, a "no thanks" button appears. A watched rewarded video brings the
// player back; declining, a refused video or the countdown running out moves on to the retry
// screen, which first reads as the revive's "no".
class ReviveScreenController : public ScreenController {
  public:
    // Authored.
    engine::Ref<engine::Button> declineButton;
    engine::Ref<engine::Button> rvButton;
    engine::Ref<ProgressView> rvProgressView;
    // Nested screens: the video button with the countdown, and the decline button.
    engine::Ref<ScreenController> rvScreenController;
    engine::Ref<ScreenController> buttonScreenController;

    engine::Timer& CountdownTimer() const { return *timer; }
    engine::Timer& DelayShowButtonTimer() const { return *delayShowButtonTimer; }

    void OnRvClicked();
    void OnDeclineClicked();
    void OnRvExpired();
    void OnShowButtons();

    // Also two timers of their own: the countdown and the "no thanks" delay.
    void Inject(engine::Injector& injector) override;
    void Start() override;
    void Update() override;

    static void Register(engine::TypeRegistry& types);

  protected:
    engine::Promise<> OnPreToggle(bool toggle, bool instantly) override;
    engine::Promise<> OnPostToggle(bool toggle, bool instantly) override;

  private:
    void TransitionToRetry();
    static engine::Promise<> ToggleNested(const engine::Ref<ScreenController>& screen, bool toggle,
                                          bool instantly);

    engine::SignalBus* signalBus = nullptr;
    KestrixMediator* kestrixMediator = nullptr;
    RetryScreenController* retryScreenController = nullptr;
    const Settings* settings = nullptr;
    engine::Timer* timer = nullptr;
    engine::Timer* delayShowButtonTimer = nullptr;
};

}  // namespace game
