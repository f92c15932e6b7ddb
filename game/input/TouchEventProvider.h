#pragma once

#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// Turns a pointer down on its UI surface into an event (the settings toggles listen to it).
class TouchEventProvider : public engine::Component, public engine::PointerHandler {
  public:
    static void Register(engine::TypeRegistry& types);

    engine::Event<> PointerDown;

    void OnPointerDown(const engine::PointerEvent& event) override;
};

}  // namespace game
