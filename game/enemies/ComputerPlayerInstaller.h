#pragma once

#include <string_view>

#include "game/player/PlayerInstaller.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// An enemy's own context, on the gunman prefab's root (with its ObjectContext). After the shared
// character bindings it binds:
//   ComputerPlayerController  the one on the root (an error when the root's character is another)
//   engine::SplineFollower    the patrol follower on the root (added when the prefab has none)
//   StateMachineController    on a new scene object
//   the enemy states, each made fresh for every activation.
class ComputerPlayerInstaller : public PlayerInstaller {
  public:
    static void Register(engine::TypeRegistry& types);

    void InstallBindings(engine::Container& container) override;
};

}  // namespace game
