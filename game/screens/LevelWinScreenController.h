#pragma once

#include "engine/scene/Ref.h"
#include "game/screens/ScreenController.h"

namespace engine {
class Button;
class Container;
class SignalBus;
class Text;
}  // namespace engine

namespace game {

class AbstractLevelManagementController;
class CurrencyCounterScreenElementController;

// The win screen after an ordinary level: the level number, the coins the level earned and the
// next button. The reward-multiplying video offer joins with the game screens' own issue.
class LevelWinScreenController : public ScreenController {
  public:
    std::string_view TypeName() const override { return "LevelWinScreenController"; }

    // Authored.
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Text> title;
    engine::Ref<CurrencyCounterScreenElementController> currencyCounterScreenElementController;

    // A rewarded video was watched on this showing of the screen.
    bool WasRvSuccesfullyUsed() const { return wasRvSuccesfullyUsed; }
    // Whether the earned-coins counter takes part in the screen's show.
    bool ShowEarnedText() const;
    void SetShowEarnedText(bool value);

    void OnNextClicked();

    void Inject(engine::Injector& injector) override;
    void Start() override;

  protected:
    engine::Promise<> OnPreToggle(bool toggle, bool instantly) override;

  private:
    engine::SignalBus* signalBus = nullptr;
    AbstractLevelManagementController* levelManagementController = nullptr;
    engine::Container* diContainer = nullptr;
    bool wasRvSuccesfullyUsed = false;
};

}  // namespace game
