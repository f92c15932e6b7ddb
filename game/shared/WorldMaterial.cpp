/*
 * Gives each copy of a world material an engine::Material object of its own, made by copy
 * construction, and lists the record's fields for the type registry.
 */
#include "game/shared/WorldMaterial.h"

#include "engine/scene/TypeRegistry.h"

#include "engine/render/Material.h"

namespace game {

WorldMaterial WorldMaterial::Instantiate() const {
    return {worldMaterialType, material ? std::make_shared<engine::Material>(*material) : nullptr};
}

void WorldMaterial::Register(engine::TypeRegistry& types) {
    types.Record<WorldMaterial>("WorldMaterial")
        .Field("worldMaterialType", &WorldMaterial::worldMaterialType)
        .Field("material", &WorldMaterial::material);
}

}  // namespace game
