#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
class TypeRegistry;
}  // namespace engine

namespace game {

// Follows another object at a fixed world offset without being its child (so
// it does not turn with it): a shadow, a marker over a character.
class PersistentPosition : public engine::Component {
  public:
    // Authored.
    engine::vec3 _offset{0.f};
    engine::Ref<engine::Transform> _parent;

    void LateUpdate() override;

    static void Register(engine::TypeRegistry& types);
};

}  // namespace game
