/*
 * Describes the statistics record and its entries to the type registry.
 */
#include "game/economy/LevelPlayStatisticsModel.h"

#include "engine/scene/TypeRegistry.h"

namespace game {

void LevelPlayStatisticsModel::Register(engine::TypeRegistry& types) {
    // Entry goes first, as the list in the record below is made of it.
    types.Record<Entry>("LevelPlayStatisticsModel.Entry")
        .Field("levelName", &Entry::levelName)
        .Field("points", &Entry::points);
    types.Record<LevelPlayStatisticsModel>("LevelPlayStatisticsModel")
        .Field("entries", &LevelPlayStatisticsModel::entries);
}

}  // namespace game
