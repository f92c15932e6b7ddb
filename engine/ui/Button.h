#pragma once

#include <string_view>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Raises Click when a pointer goes down and comes back up on it while it is interactable.
class Button : public Selectable {
  public:
    Event<> Click;

    void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace engine
