#pragma once

#include "engine/scene/Ref.h"
#include "game/screens/ScreenController.h"

namespace engine {
class Button;
class SignalBus;
}  // namespace engine

namespace game {

class KestrixMediator;
class RetryScreenController;
class Timer;
struct Settings;

// The revive offer after the player went down: a rewarded video brings the player back; declining
// or letting the countdown run out moves on to the retry screen.
class ReviveScreenController : public ScreenController {
  public:
    std::string_view TypeName() const override { return "ReviveScreenController"; }

    // Authored.
    engine::Ref<engine::Button> rvButton;
    engine::Ref<engine::Button> declineButton;

    Timer& CountdownTimer() const { return *timer; }

    void OnRvClicked();
    void OnDeclineClicked();
    void OnRvExpired();

    void Inject(engine::Injector& injector) override;
    void Start() override;

  protected:
    engine::Promise<> OnPostToggle(bool toggle, bool instantly) override;

  private:
    void TransitionToRetry();

    engine::SignalBus* signalBus = nullptr;
    KestrixMediator* kestrixMediator = nullptr;
    RetryScreenController* retryScreenController = nullptr;
    const Settings* settings = nullptr;
    Timer* timer = nullptr;
};

}  // namespace game
