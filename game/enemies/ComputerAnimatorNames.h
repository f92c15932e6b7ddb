#pragma once

namespace game {

// The enemy animator's state names that the enemy states test (its parameters are listed with the
// player's in PlayerAnimatorNames).
struct ComputerAnimatorNames {
    // Aiming starts only once this plays.
    static constexpr const char* StandState = "Stand";
    // The idle enemy's capsule shrinks only while one of these plays.
    static constexpr const char* StandToCrouchState = "Stand To Crouch";
    static constexpr const char* CrouchIdleState = "Crouch Idle";
};

}  // namespace game
