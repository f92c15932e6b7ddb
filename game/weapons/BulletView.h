#pragma once

#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// A bullet drawn on the UI (a counter of shots): consuming it blackens its images.
class BulletView : public engine::Component {
  public:
    static void Register(engine::TypeRegistry& types);

    static constexpr float ConsumeDuration = 0.1f;

    // Tints every image below this object to black over ConsumeDuration seconds.
    void Consume();
};

}  // namespace game
