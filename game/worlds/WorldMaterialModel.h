#pragma once

#include <vector>

#include "game/worlds/WorldMaterial.h"

namespace game {

// The set of world materials a level's geometry draws with. The settings hold the shared source;
// every level works on copies of its own.
struct WorldMaterialModel {
    std::vector<WorldMaterial> worldMaterials;

    // A model with a copy of every material, in order.
    WorldMaterialModel Instantiate() const;
};

}  // namespace game
