#pragma once

#include <memory>

#include "engine/scene/Ref.h"
#include "game/screens/LevelWinRvController.h"
#include "game/screens/ScreenController.h"

namespace engine {
class Button;
class Container;
class SignalBus;
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

class AbstractLevelManagementController;
class CurrencyController;
class CurrencyCounterScreenElementController;
class CurrencyRvButton;
class KestrixMediator;

// The win screen after an ordinary level: the level number, the coins the level earned counted up,
// and the next button. On some levels it also offers a rewarded video that multiplies the reward:
// watched, the button drains the extra coins into the currency bar; refused or failed, the offer
// just goes away.
class LevelWinScreenController : public ScreenController {
  public:
    // Authored.
    engine::Ref<engine::Button> nextButton;
    engine::Ref<CurrencyRvButton> currencyRvButton;
    engine::Ref<engine::Text> title;
    // The element that holds the video button.
    engine::Ref<ScreenElementController> rvScreenElementController;
    engine::Ref<CurrencyCounterScreenElementController> currencyCounterScreenElementController;

    // A rewarded video was watched on this showing of the screen.
    bool WasRvSuccesfullyUsed() const { return wasRvSuccesfullyUsed; }
    // Whether the earned-coins counter takes part in the screen's show.
    bool ShowEarnedText() const;
    void SetShowEarnedText(bool value);
    // The extra coins the video offer pays.
    int AddCurrency() const { return addCurrency; }

    // The reward line counts up to `currencyAwarded`; with `offerVideo` the video button offers a
    // random multiple of it. Every showing does it for the current level (without a level, as a
    // preview, the screen shows what was prepared last).
    void PrepareReward(int currencyAwarded, bool offerVideo);
    const LevelWinRvController& RvController() const { return *levelWinRvController; }

    void OnNextClicked();
    void OnRvClicked();

    void Inject(engine::Injector& injector) override;
    void Start() override;

    static void Register(engine::TypeRegistry& types);

  protected:
    engine::Promise<> OnPreToggle(bool toggle, bool instantly) override;

  private:
    engine::SignalBus* signalBus = nullptr;
    AbstractLevelManagementController* levelManagementController = nullptr;
    KestrixMediator* kestrixMediator = nullptr;
    LevelWinRvController* levelWinRvController = nullptr;
    std::unique_ptr<LevelWinRvController> ownRvController;
    CurrencyController* currencyController = nullptr;
    engine::Container* diContainer = nullptr;
    bool wasRvSuccesfullyUsed = false;
    int addCurrency = 0;
};

}  // namespace game
