#include "game/economy/LevelPlayStatisticsTypes.h"

#include "game/economy/LevelPlayStatisticsModel.h"

namespace game {

void RegisterLevelPlayStatisticsTypes(engine::TypeRegistry& types) {
    LevelPlayStatisticsModel::Register(types);
}

}  // namespace game
