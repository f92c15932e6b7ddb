#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// Spins its object steadily about an axis (a coin, a gem, a sun ray).
class RotationView : public engine::Component {
  public:
    // Authored: degrees per second.
    float speed = 0.f;
    engine::vec3 axis{0.f, 1.f, 0.f};
    bool useLocalAxis = true;
    bool scaledTime = true;

    void Update() override;

    static void Register(engine::TypeRegistry& types);
};

}  // namespace game
