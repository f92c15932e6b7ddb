#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "game/flow/LayerMask.h"

namespace engine {
class Collider;
}

namespace game {

// A reach volume: the colliders on the masked layers that overlap a sphere of `radius` around this
// object's position (the player's punch and drop reach).
class OverlapSphereController : public engine::Component {
  public:
    // Authored.
    float radius = 0.5f;
    LayerMask layerMask{0xffffffffu};

    std::string_view TypeName() const override { return "OverlapSphereController"; }

    std::vector<engine::Collider*> Check() const;
};

}  // namespace game
