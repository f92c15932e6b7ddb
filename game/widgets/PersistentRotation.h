#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// Keeps its object looking along a fixed direction whatever its parent does.
class PersistentRotation : public engine::Component {
  public:
    // Authored.
    engine::vec3 _lookRotation{0.f, 0.f, 1.f};
    bool _isLocal = false;

    void LateUpdate() override;

    static void Register(engine::TypeRegistry& types);
};

}  // namespace game
