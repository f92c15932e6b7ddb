#pragma once

#include <string_view>

#include "game/widgets/AbstractResponsiveButton.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// The game's pressable buttons: a punch and a light pulse on every press.
class ResponsiveButton : public AbstractResponsiveButton {
  public:
    int FeedbackId() const override { return -1; }

    static void Register(engine::TypeRegistry& types);
};

}  // namespace game
