#pragma once

#include <vector>

#include "game/shared/WorldMaterial.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// The set of world materials a level's geometry draws with. The settings hold the shared source;
// every level works on copies of its own.
struct WorldMaterialModel {
    static void Register(engine::TypeRegistry& types);

    std::vector<WorldMaterial> worldMaterials;

    // A model with a copy of every material, in order.
    WorldMaterialModel Instantiate() const;
};

}  // namespace game
