#pragma once

#include <string_view>

#include "engine/di/Installer.h"
#include "engine/scene/Component.h"
#include "game/economy/LevelPlayStatisticsModel.h"

namespace engine {
class Container;
class TypeRegistry;
}  // namespace engine

namespace game {

// Binds the play statistics for the main scene: the record (empty at start,
// held here for the run) and its controller, created with the context.
class LevelPlayStatisticsInstaller : public engine::Component, public engine::Installer {
  public:
    void InstallBindings(engine::Container& container) override;
    LevelPlayStatisticsModel& Model() { return levelPlayStatisticsModel; }

    static void Register(engine::TypeRegistry& types);

  private:
    LevelPlayStatisticsModel levelPlayStatisticsModel;
};

}  // namespace game
