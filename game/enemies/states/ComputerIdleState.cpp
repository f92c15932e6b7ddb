/*
 * Keeps a guard in place while each Update tests the view cone, and hands over to
 * ComputerShootPlayerState through the state machine once the player is seen. The crouch runs in
 * two stages: the player's distance sets an animator bool, and the animator's state then decides
 * the capsule. Stop undoes both, so the next state begins with a standing capsule.
 */
#include "game/enemies/states/ComputerIdleState.h"

#include "engine/physics/RaycastHit.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "game/enemies/ComputerAnimatorNames.h"
#include "game/enemies/ComputerPlayerController.h"
#include "game/enemies/states/ComputerShootPlayerState.h"
#include "game/player/ColliderController.h"
#include "game/player/HumanPlayerController.h"
#include "game/player/PlayerAnimatorNames.h"
#include "game/shared/Settings.h"
#include "game/statemachine/StateMachineController.h"
#include "game/weapons/AttributeWeaponController.h"

namespace game {

void ComputerIdleState::Start() {
    Weapon().ToggleLaserEnabled(false);
    Weapon().SetLineType(AttributeWeaponController::LineTypes::Inactive);
    SetAnimatorBool(PlayerAnimatorNames::StandUp, false);
}

void ComputerIdleState::Update() {
    AbstractComputerState::Update();
    const bool outOfReach = IsPlayerOutOfReach();
    SetAnimatorBool(PlayerAnimatorNames::Crouch, outOfReach);
    // The capsule follows the animator rather than the bool just set, so it stays tall until the
    // crouch has begun. It stands again at once when the player comes into range.
    const bool crouching = AnimatorIsIn(ComputerAnimatorNames::StandToCrouchState) ||
                           AnimatorIsIn(ComputerAnimatorNames::CrouchIdleState);
    if (outOfReach && crouching) {
        Capsule().Crouch();
    } else {
        Capsule().Stand();
    }
    engine::RaycastHit hit;
    if (Enemy().IsHumanPlayerInSight(hit, Settings().computerConeAngle)) {
        Machine().StartState<ComputerShootPlayerState>();
    }
}

void ComputerIdleState::Stop() {
    SetAnimatorBool(PlayerAnimatorNames::Crouch, false);
    Capsule().Stand();
}

bool ComputerIdleState::IsPlayerOutOfReach() const {
    if (!Enemy().CrouchWhenPlayerOutOfReach()) return false;
    const float distance = glm::distance(Player().transform().Position(), Enemy().transform().Position());
    return distance > Settings().computerSightDistance;
}

}  // namespace game
