/*
 * Builds one tween sequence in Start that swings the enemy's facing to both sides, while Update
 * keeps the laser on the moving aim and tests a narrow angle for the player. There are two ways
 * out: the finished sequence starts ComputerLostPlayerState, and a sighting starts
 * ComputerShootPlayerState. Stop ends the sequence in the second case.
 */
#include "game/enemies/states/ComputerLookAroundState.h"

#include "engine/async/Ease.h"
#include "engine/async/Sequence.h"
#include "engine/async/TransformTweens.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "game/enemies/ComputerPlayerController.h"
#include "game/enemies/states/ComputerLostPlayerState.h"
#include "game/enemies/states/ComputerShootPlayerState.h"
#include "game/shared/Settings.h"
#include "game/statemachine/StateMachineController.h"
#include "game/weapons/AttributeWeaponController.h"

namespace game {

namespace {

// The sweeping enemy reacts only to a player this close to its facing.
constexpr float kSweepSpotAngle = 1.f;

}  // namespace

void ComputerLookAroundState::Start() {
    Weapon().SetLineType(AttributeWeaponController::LineTypes::Inactive);
    Enemy().SetSetLaserPrecise(false);
    engine::Transform& enemy = Enemy().transform();
    // Flattened so that the sweep stays level even if the enemy was tilted.
    startDirection = engine::SafeNormalize(engine::Flat(enemy.Forward()));
    const float half = Settings().computerConeAngle * 0.5f;
    direction1 = engine::AngleAxis(-half, engine::Vec3::Up) * startDirection;
    direction2 = engine::AngleAxis(half, engine::Vec3::Up) * startDirection;
    // The setting is used as a time: four legs of half its value make a sweep of twice the value.
    // A setting of 2 gives legs of 1 second and 4 seconds in all.
    const float leg = Settings().computerLookAroundSpeed * 0.5f;
    auto turn = [&enemy, leg](const engine::vec3& direction, engine::Ease ease) {
        engine::Tween tween = engine::TransformTweens::Rotate(enemy, engine::LookRotation(direction), leg);
        tween.SetEase(ease);
        return tween;
    };
    engine::Sequence sweep = engine::Sequence::Create();
    sweep.Append(turn(direction1, engine::Ease::OutQuad))
        .Append(turn(startDirection, engine::Ease::Linear))
        .Append(turn(direction2, engine::Ease::OutQuad))
        .Append(turn(startDirection, engine::Ease::OutQuad));
    StateMachineController& machine = Machine();
    sweep.SetTarget(enemy);
    sweep.OnComplete([&machine] { machine.StartState<ComputerLostPlayerState>(); });
    sequence = sweep;
}

void ComputerLookAroundState::Update() {
    AbstractComputerState::Update();
    Enemy().UpdateAimPointAndLaser();
    engine::RaycastHit hit;
    if (Enemy().IsHumanPlayerInSight(hit, kSweepSpotAngle)) Machine().StartState<ComputerShootPlayerState>();
}

void ComputerLookAroundState::Stop() {
    // Left running, the sweep would go on turning the enemy and in the end start
    // ComputerLostPlayerState over the state that follows.
    if (sequence.IsActive()) sequence.Kill(false);
}

}  // namespace game
