/*
 * Copies a world material into a Material object of its own; a null material stays null.
 */
#include "game/worlds/WorldMaterial.h"

#include "engine/render/Material.h"

namespace game {

WorldMaterial WorldMaterial::Instantiate() const {
    return {worldMaterialType, material ? std::make_shared<engine::Material>(*material) : nullptr};
}

}  // namespace game
