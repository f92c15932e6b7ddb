#pragma once

#include <string_view>

#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
class TypeRegistry;
}  // namespace engine

namespace game {

class FloatingJoystickController;

// Draws the floating joystick: its container only while touching, itself at the swipe's start
// (its rectangle anchored at the canvas' lower-left corner) and the stick pushed along the
// direction by up to `stickMax` canvas units.
class FloatingJoystickView : public engine::Component, public engine::Injectable {
  public:
    // Authored.
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::RectTransform> stick;
    float stickMax = 100.f;

    void Inject(engine::Injector& injector) override;
    void LateUpdate() override;

    static void Register(engine::TypeRegistry& types);

  private:
    engine::Ref<FloatingJoystickController> floatingJoystickController;
};

}  // namespace game
