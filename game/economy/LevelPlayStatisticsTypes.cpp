/*
 * Registers the statistics types in one call, the model ahead of the installer that exposes it as
 * an authored field.
 */
#include "game/economy/LevelPlayStatisticsTypes.h"

#include "game/economy/LevelPlayStatisticsController.h"
#include "game/economy/LevelPlayStatisticsInstaller.h"
#include "game/economy/LevelPlayStatisticsModel.h"

namespace game {

void RegisterLevelPlayStatisticsTypes(engine::TypeRegistry& types) {
    LevelPlayStatisticsModel::Register(types);
    LevelPlayStatisticsController::Register(types);
    LevelPlayStatisticsInstaller::Register(types);
}

}  // namespace game
