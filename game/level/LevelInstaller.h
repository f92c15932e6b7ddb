#pragma once

#include "engine/di/Installer.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// Every level scene's context: the level signals, the per-level objects (the bonus machinery and
// the world styling), which go with the level when it unloads, and the level's own root, player
// and finish gate for the objects inside it.
class LevelInstaller : public engine::Component, public engine::Installer {
  public:
    static void Register(engine::TypeRegistry& types);

    void InstallBindings(engine::Container& container) override;
};

}  // namespace game
