#pragma once

#include "engine/di/Installer.h"

namespace game {

// The game flow's own sub-container: the GameController itself, the enemies of the loaded levels as
// one list, and a state machine of its own.
class GameControllerInstaller : public engine::Installer {
  public:
    void InstallBindings(engine::Container& container) override;
};

}  // namespace game
