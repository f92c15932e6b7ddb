#pragma once

#include <string_view>

#include "engine/scene/Ref.h"
#include "game/input/AbstractJoystickView.h"

namespace engine {
class CanvasGroup;
class TypeRegistry;
}  // namespace engine

namespace game {

struct Settings;

// The old controls: the joystick is seen only while a finger is down.
class OldJoystickView : public AbstractJoystickView {
  public:
    // Authored: the group that fades.
    engine::Ref<engine::CanvasGroup> canvasGroup;

    void Inject(engine::Injector& injector) override;
    void OnTouch(bool isTouch) override;

    static void Register(engine::TypeRegistry& types);

  private:
    const Settings* settings = nullptr;
};

}  // namespace game
