#pragma once

#include "engine/scene/Ref.h"
#include "game/screens/ScreenController.h"

namespace engine {
class Button;
class SignalBus;
class Text;
}  // namespace engine

namespace game {

// The screen after a lost level: one button that brings the same level back behind the main menu.
// When it follows a declined revive it first reads as the revive's "no" and turns into the retry
// screen in place.
class RetryScreenController : public ScreenController {
  public:
    std::string_view TypeName() const override { return "RetryScreenController"; }

    // Authored.
    engine::Ref<engine::Button> retryButton;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> nextButtonText;

    bool TransitionFromRevive() const { return transitionFromRevive; }
    void SetTransitionFromRevive(bool value) { transitionFromRevive = value; }

    void OnRetryClicked();

    void Inject(engine::Injector& injector) override;
    void Start() override;

  protected:
    engine::Promise<> OnPreToggle(bool toggle, bool instantly) override;

  private:
    engine::SignalBus* signalBus = nullptr;
    bool transitionFromRevive = false;
};

}  // namespace game
