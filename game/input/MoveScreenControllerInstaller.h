#pragma once

#include <string_view>

#include "engine/di/Injectable.h"
#include "engine/di/Installer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

class AbTestController;

// The move screen's context: instantiates the joystick template of the player's cohort (the old
// one for "OldControls") under the screen's first grandchild, and binds its widget, its view, its
// IJoystickController, its touch filter, its fading group and its graphic's rectangle (id
// "Joystick").
class MoveScreenControllerInstaller : public engine::Component,
                                      public engine::Installer,
                                      public engine::Injectable {
  public:
    static constexpr const char* kJoystickId = "Joystick";

    // Authored: the two joystick templates.
    engine::Prefab newJoystick;
    engine::Prefab oldJoystick;

    void Inject(engine::Injector& injector) override;
    void InstallBindings(engine::Container& container) override;

    static void Register(engine::TypeRegistry& types);

  private:
    engine::GameObject& InstantiateJoystick(engine::Container& container);

    AbTestController* abTestController = nullptr;
};

}  // namespace game
