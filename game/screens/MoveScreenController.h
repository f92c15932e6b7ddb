#pragma once

#include <string_view>

#include "engine/async/Promise.h"
#include "engine/scene/Ref.h"
#include "game/input/AbstractJoystickView.h"
#include "game/input/IMoveScreen.h"
#include "game/screens/ScreenController.h"

namespace engine {
class CanvasGroup;
class Container;
class TypeRegistry;
}  // namespace engine

namespace game {

// The full-screen panel that takes the steering touches and carries the joystick. It has its own
// context (MoveScreenControllerInstaller picks the joystick template for the player's cohort);
// the main scene reaches the joystick, its touch filter and its view through GetContainer().
// The game flow shows and hides the joystick picture without touching the panel's input.
class MoveScreenController : public ScreenController, public IMoveScreen {
  public:
    static constexpr float kJoystickGraphicFadeTime = 0.4f;

    // The move screen's own container (nullptr until injected).
    engine::Container* GetContainer() const { return container; }
    AbstractJoystickView* JoystickView() const { return abstractJoystickView.Get(); }
    // Shows the screen at normal speed.
    engine::Promise<> ShowMoveScreen() override;

    bool IsJoystickGraphicEnabled() const { return joystickGraphicEnabled; }
    // Fades the joystick's group to 1 (enabled) or 0 over 0.4 s, or sets it at once.
    void SetJoystickGraphicEnabled(bool enabled, bool instantly);

    void Inject(engine::Injector& injector) override;

    static void Register(engine::TypeRegistry& types);

  protected:
    engine::Promise<> OnPreToggle(bool toggle, bool instantly) override;

  private:
    engine::Container* container = nullptr;
    engine::Ref<AbstractJoystickView> abstractJoystickView;
    engine::Ref<engine::CanvasGroup> parentCanvasGroup;
    bool joystickGraphicEnabled = true;
};

}  // namespace game
