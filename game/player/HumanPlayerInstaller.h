#pragma once

#include <string_view>

#include "engine/scene/Prefab.h"
#include "game/player/PlayerInstaller.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// The player's own context, on the player prefab's root (with its ObjectContext). After the shared
// character bindings it binds:
//   engine::Rigidbody "Dead Player Collider"  a copy of `deadPlayerCollider` under the level's
//                                             runtime root, made at once; it follows the player
//   HumanPlayerController, HumanPlayerTrackController (the ones on the player)
//   StateMachineController                    on a new scene object
//   the player's states, each made fresh for every activation; the move states from a
//   sub-container of their own installer.
// The player prefab's limbs are the shared rig's bones, under "Visuals"; the attack clips pass the
// striking limb to "OnMelee" by its bone name: "LeftHand", "RightHand", "LeftFoot" or "RightFoot".
class HumanPlayerInstaller : public PlayerInstaller {
  public:
    static void Register(engine::TypeRegistry& types);

    // Authored: the small kinematic body that follows the player on a layer of its own.
    engine::Prefab deadPlayerCollider;

    void InstallBindings(engine::Container& container) override;
};

}  // namespace game
