#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "game/screens/ScreenController.h"

namespace engine {
class Button;
class SignalBus;
class Text;
}  // namespace engine

namespace game {

class AbstractLevelManagementController;
class DataModel;
class WorldController;

// The win screen after the last level of a world: the level number, the finished world's name and
// the next button. The world progress bar joins with the HUD widgets' own issue.
class WorldWinScreenController : public ScreenController {
  public:
    std::string_view TypeName() const override { return "WorldWinScreenController"; }

    // Authored.
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> worldText;

    // Remembers the world being finished, before the world progress moves on.
    void SetToCurrent();
    int CachedWorldIndex() const { return cachedWorldIndex; }
    const std::string& CachedWorldTitle() const { return cachedWorldTitle; }

    void OnNextClicked();

    void Inject(engine::Injector& injector) override;
    void Start() override;

  protected:
    engine::Promise<> OnPreToggle(bool toggle, bool instantly) override;

  private:
    engine::SignalBus* signalBus = nullptr;
    WorldController* worldController = nullptr;
    DataModel* dataModel = nullptr;
    AbstractLevelManagementController* levelManagementController = nullptr;
    int cachedWorldIndex = 0;
    std::string cachedWorldTitle;
};

}  // namespace game
