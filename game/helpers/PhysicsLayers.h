#pragma once

#include <string_view>

namespace game {

// Names of the physics layers the game moves characters and objects into; the
// physics settings give them their numbers.
class PhysicsLayers {
  public:
    // A character's body right after death.
    static constexpr std::string_view DeadPlayerFase1 = "Dead Player Fase 1";
    // A dead body after the first phase; dropped weapons.
    static constexpr std::string_view DeadPlayerFase2 = "Dead Player Fase 2";
    // A thrown object while it must not hit its thrower.
    static constexpr std::string_view ThrowableIgnorePlayer = "Throwable Ignore Player";
    // A shard of a burst throwable while it still knocks characters down.
    static constexpr std::string_view FlyingShard = "Flying Shard";
    // Walkable ground.
    static constexpr std::string_view Ground = "Ground";
};

}  // namespace game
