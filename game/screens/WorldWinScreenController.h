#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "game/screens/ScreenController.h"

namespace engine {
class Button;
class SignalBus;
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

class AbstractLevelManagementController;
class DataModel;
class WorldController;
class WorldProgressView;

// The win screen after the last level of a world: the level number, the finished world's name and
// its progress bar, which fills to the end (and sends the player on to the next world's icon)
// before the next button comes in.
class WorldWinScreenController : public ScreenController {
  public:
    // Authored.
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> worldText;
    engine::Ref<WorldProgressView> worldProgressView;
    // The nested screen that holds the next button.
    engine::Ref<ScreenController> buttonScreenController;

    // Remembers the world being finished, before the world progress moves on.
    void SetToCurrent();
    int CachedWorldIndex() const { return cachedWorldIndex; }
    const std::string& CachedWorldTitle() const { return cachedWorldTitle; }

    void OnNextClicked();

    void Inject(engine::Injector& injector) override;
    void Start() override;

    static void Register(engine::TypeRegistry& types);

  protected:
    engine::Promise<> OnPreToggle(bool toggle, bool instantly) override;
    engine::Promise<> OnPostToggle(bool toggle, bool instantly) override;

  private:
    engine::Promise<> AnimateProgress(bool worldChanged) const;
    engine::Promise<> ToggleButtons(bool toggle, bool instantly) const;

    engine::SignalBus* signalBus = nullptr;
    WorldController* worldController = nullptr;
    DataModel* dataModel = nullptr;
    AbstractLevelManagementController* levelManagementController = nullptr;
    int cachedWorldIndex = 0;
    std::string cachedWorldTitle;
};

}  // namespace game
