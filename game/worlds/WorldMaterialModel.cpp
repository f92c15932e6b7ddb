/*
 * Copies a set entry by entry, so tinting the copy's materials does not recolour the materials of
 * the source.
 */
#include "game/worlds/WorldMaterialModel.h"

namespace game {

WorldMaterialModel WorldMaterialModel::Instantiate() const {
    WorldMaterialModel copy;
    copy.worldMaterials.reserve(worldMaterials.size());
    for (const WorldMaterial& material : worldMaterials)
        copy.worldMaterials.push_back(material.Instantiate());
    return copy;
}

}  // namespace game
