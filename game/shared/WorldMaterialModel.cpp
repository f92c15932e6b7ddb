/*
 * Builds a separate model by instantiating the entries one at a time, so two entries that share
 * one material in the source end up with two separate copies.
 */
#include "game/shared/WorldMaterialModel.h"

#include "engine/scene/TypeRegistry.h"

namespace game {

WorldMaterialModel WorldMaterialModel::Instantiate() const {
    WorldMaterialModel copy;
    copy.worldMaterials.reserve(worldMaterials.size());
    for (const WorldMaterial& material : worldMaterials)
        copy.worldMaterials.push_back(material.Instantiate());
    return copy;
}

void WorldMaterialModel::Register(engine::TypeRegistry& types) {
    types.Record<WorldMaterialModel>("WorldMaterialModel")
        .Field("worldMaterials", &WorldMaterialModel::worldMaterials);
}

}  // namespace game
