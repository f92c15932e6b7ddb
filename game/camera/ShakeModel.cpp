/*
 * Maps a shake's members to their content keys, which are capitalised unlike the members, so the
 * two spellings must be kept apart.
 */
#include "game/camera/ShakeModel.h"

#include "engine/scene/TypeRegistry.h"

namespace game {

void ShakeModel::Register(engine::TypeRegistry& types) {
    types.Record<ShakeModel>("ShakeModel")
        .Field("Duration", &ShakeModel::duration)
        .Field("Strength", &ShakeModel::strength)
        .Field("Vibrato", &ShakeModel::vibrato)
        .Field("Randomness", &ShakeModel::randomness)
        .Field("FadeOut", &ShakeModel::fadeOut);
}

}  // namespace game
