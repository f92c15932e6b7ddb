#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "game/shared/LayerMask.h"

namespace engine {
class Collider;
class TypeRegistry;
}  // namespace engine

namespace game {

// A reach volume: the colliders on the masked layers that overlap a sphere of `radius` around this
// object's position (the player's punch and drop reach).
class OverlapSphereController : public engine::Component {
  public:
    static void Register(engine::TypeRegistry& types);

    // Authored.
    float radius = 0.5f;
    LayerMask layerMask{0xffffffffu};

    std::vector<engine::Collider*> Check() const;
};

}  // namespace game
