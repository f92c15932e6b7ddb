#pragma once

#include <memory>

#include "game/shared/WorldMaterialTypes.h"

namespace engine {
class Material;
}

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// One shared world material and the role it is tinted for.
struct WorldMaterial {
    static void Register(engine::TypeRegistry& types);

    WorldMaterialTypes worldMaterialType = WorldMaterialTypes::Ground;
    std::shared_ptr<engine::Material> material;

    // The same role with a new copy of the material (none stays none).
    WorldMaterial Instantiate() const;
};

}  // namespace game
