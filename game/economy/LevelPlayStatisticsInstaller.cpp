/*
 * Puts the statistics model and the controller that fills it into the container.
 */
#include "game/economy/LevelPlayStatisticsInstaller.h"

#include "engine/di/Container.h"
#include "engine/scene/TypeRegistry.h"
#include "game/economy/LevelPlayStatisticsController.h"

namespace game {

void LevelPlayStatisticsInstaller::InstallBindings(engine::Container& container) {
    container.BindInstance(levelPlayStatisticsModel).AsSingle();
    // NonLazy because the controller works by listening: it has to exist to hear the level signal,
    // even if nothing ever asks the container for it.
    container.Bind<LevelPlayStatisticsController>().FromNewComponentOnNewGameObject().AsSingle().NonLazy();
}

void LevelPlayStatisticsInstaller::Register(engine::TypeRegistry& types) {
    types.Component<LevelPlayStatisticsInstaller>("LevelPlayStatisticsInstaller")
        .Field("levelPlayStatisticsModel", &LevelPlayStatisticsInstaller::levelPlayStatisticsModel);
}

}  // namespace game
