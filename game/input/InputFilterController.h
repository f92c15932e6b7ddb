#pragma once

#include <set>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// An invisible UI surface (the joystick area of the move screen) that decides whether touches
// count for steering: it is pressed while a pointer that went down on it has not come up, so a
// touch that lands on a button never steers the player.
class InputFilterController : public engine::Component, public engine::PointerHandler {
  public:
    static void Register(engine::TypeRegistry& types);

    bool IsTouching() const { return !pressedFingers.empty(); }

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    // A hidden surface hears no pointer up: forget the presses instead of staying pressed for good.
    void OnDisable() override;

  private:
    // Every finger pressed on the surface counts, so lifting a second finger keeps the first one
    // steering.
    std::set<int> pressedFingers;
};

}  // namespace game
