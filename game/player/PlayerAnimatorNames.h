#pragma once

namespace game {

// The animator parameters and state names the character code sets and tests. The player's and the
// enemies' animator controllers define them with exactly these names and kinds.
struct PlayerAnimatorNames {
    // float: flat speed over the player's base speed, every frame.
    static constexpr const char* Speed = "speed";
    // bool: airborne after running off an edge.
    static constexpr const char* Jump = "jump";
    static constexpr const char* WarmUp = "warm_up";
    static constexpr const char* Cover = "cover";
    static constexpr const char* CoverDirection = "coverDirection";
    static constexpr const char* CoverPushSpeed = "coverPushSpeed";
    // triggers: the ground attacks (kick, first punch, second punch) and the air attack.
    static constexpr const char* Melee1 = "melee1";
    static constexpr const char* Melee2 = "melee2";
    static constexpr const char* Melee3 = "melee3";
    static constexpr const char* ShoulderThrow = "shoulderthrow";
    // float written by the attack clips' curves: the forward lunge.
    static constexpr const char* KickVelocity = "kickVelocity";
    // triggers "pet0" and "pet1": the alternating quick punches of the bonus sequence.
    static constexpr const char* PetPrefix = "pet";
    static constexpr const char* SimplePunch = "simplePunch";
    // trigger "cheer"; "cheer2" to "cheer4" at the level's finish.
    static constexpr const char* Cheer = "cheer";
    static constexpr const char* StepBack = "stepBack";
    static constexpr const char* Revive = "revive";
    static constexpr const char* Vault = "vault";
    static constexpr const char* Slide = "slide";
    static constexpr const char* Swing = "swing";
    static constexpr const char* Zipline = "zipline";
    static constexpr const char* Throw = "throw";
    static constexpr const char* Ladder = "ladder";
    static constexpr const char* Hang = "hang";
    static constexpr const char* Balance = "balance";

    // Tags of the attack states and the names of the states an attack hands back to (first layer).
    static constexpr const char* FlyingKickTag = "Flying Kick";
    static constexpr const char* Punch1Tag = "Punch 1";
    static constexpr const char* Punch2Tag = "Punch 2";
    static constexpr const char* HurricaneKickTag = "Hurricane Kick";
    static constexpr const char* RunState = "Run";
    static constexpr const char* IdleState = "Idle";
    // Tags of the free movement states (standing, walking, running): where an attack hands back to.
    static constexpr const char* MoveTag = "Move";
    static constexpr const char* IdleTag = "Idle";

    // The enemy's animator.
    static constexpr const char* StandUp = "standup";
    static constexpr const char* Crouch = "crouch";
    static constexpr const char* Walk = "walk";
    static constexpr const char* LookAround = "lookaround";
    static constexpr const char* LookAround2 = "lookaround2";
    static constexpr const char* WalkState = "Walk";
};

}  // namespace game
