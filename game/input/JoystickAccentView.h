#pragma once

#include <string_view>

#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class TypeRegistry;
}  // namespace engine

namespace game {

class WorldController;

// Paints the joystick's knob in the current world's accent colour each time the move screen comes
// up, so the joystick matches the level it steers through. Without a world (tests, demos) the
// authored colour stays.
class JoystickAccentView : public engine::Component, public engine::Injectable {
  public:
    // Authored; the image on the same object when left unset.
    engine::Ref<engine::Image> image;

    void Inject(engine::Injector& injector) override;
    void OnEnable() override;

    static void Register(engine::TypeRegistry& types);

  private:
    engine::Ref<WorldController> worldController;
};

}  // namespace game
