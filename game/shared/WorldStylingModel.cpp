/*
 * Ties the field names of a world's look to the members that hold them, so the type registry can
 * reach them by name. The header only forward-declares the sprite and texture types, and their
 * headers are included here.
 */
#include "game/shared/WorldStylingModel.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

void WorldStylingModel::Register(engine::TypeRegistry& types) {
    // The names are plain strings, so renaming a member does not rename its field.
    types.Record<WorldStylingModel>("WorldStylingModel")
        .Field("title", &WorldStylingModel::title)
        .Field("icon", &WorldStylingModel::icon)
        .Field("groundColor", &WorldStylingModel::groundColor)
        .Field("objectColor", &WorldStylingModel::objectColor)
        .Field("accentColor", &WorldStylingModel::accentColor)
        .Field("skyColor", &WorldStylingModel::skyColor)
        .Field("skylineTexture", &WorldStylingModel::skylineTexture)
        .Field("optionalQuadTexture", &WorldStylingModel::optionalQuadTexture)
        .Field("waterColor", &WorldStylingModel::waterColor)
        .Field("waterRimMin", &WorldStylingModel::waterRimMin)
        .Field("waterRimMax", &WorldStylingModel::waterRimMax)
        .Field("propPrefabs", &WorldStylingModel::propPrefabs);
}

}  // namespace game
