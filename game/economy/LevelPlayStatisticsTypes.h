#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The play statistics' content types: LevelPlayStatisticsModel (and its Entry),
// LevelPlayStatisticsController and LevelPlayStatisticsInstaller.
void RegisterLevelPlayStatisticsTypes(engine::TypeRegistry& types);

}  // namespace game
