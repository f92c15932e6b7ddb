#pragma once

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
class KestrixMediator;
class WorldProgressView;

// The main menu: the level number, the progress through the current world and the play button,
// with the publisher's cross-promotion shown while it is up.
class MainScreenController : public ScreenController {
  public:
    // Authored.
    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::Text> levelText;
    engine::Ref<WorldProgressView> worldProgressView;

    void OnPlayClicked();

    void Inject(engine::Injector& injector) override;
    void Start() override;

    static void Register(engine::TypeRegistry& types);

  protected:
    engine::Promise<> OnPreToggle(bool toggle, bool instantly) override;
    engine::Promise<> OnPostToggle(bool toggle, bool instantly) override;

  private:
    engine::SignalBus* signalBus = nullptr;
    KestrixMediator* kestrixMediator = nullptr;
    AbstractLevelManagementController* levelManagementController = nullptr;
};

}  // namespace game
