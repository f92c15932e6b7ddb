/*
 * Puts the laser out before the enemy dies; the weapon is optional, so an enemy without one still
 * reaches Die.
 */
#include "game/enemies/states/ComputerDieState.h"

#include "engine/di/Injector.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/enemies/ComputerPlayerController.h"
#include "game/weapons/AttributeWeaponController.h"

namespace game {

void ComputerDieState::Inject(engine::Injector& in) {
    enemy = &in.Resolve<ComputerPlayerController>();
    weapon = in.TryResolve<AttributeWeaponController>();
}

void ComputerDieState::Start() {
    if (weapon) weapon->ToggleLaserEnabled(false);
    enemy->Die();
}

}  // namespace game
