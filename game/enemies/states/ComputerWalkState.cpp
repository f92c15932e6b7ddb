/*
 * Runs a patrol as a small step machine on top of a spline follower. Update advances StepState,
 * which turns the enemy, waits for the animator and then starts the follower; from there the
 * follower moves it until EndReached fires. OnEndReached reverses the direction and, a frame
 * later, sends the machine back through the turning steps. Seeing the player ends the patrol, and
 * Stop writes the direction back to the follower, where the next Start reads it.
 */
#include "game/enemies/states/ComputerWalkState.h"

#include "engine/animation/Animator.h"
#include "engine/animation/SplinePath.h"
#include "engine/async/PromiseTools.h"
#include "engine/async/TransformTweens.h"
#include "engine/di/Injector.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "game/enemies/ComputerPlayerController.h"
#include "game/enemies/states/ComputerShootPlayerState.h"
#include "game/player/PlayerAnimatorNames.h"
#include "game/shared/Settings.h"
#include "game/statemachine/StateMachineController.h"
#include "game/weapons/AttributeWeaponController.h"

namespace game {

namespace {

using Direction = engine::SplineFollower::Direction;

// How close to an end of its path an enemy must stand to start from that end.
constexpr float kEndSnapDistance = 0.05f;

Direction Reversed(Direction direction) {
    return direction == Direction::Forward ? Direction::Backward : Direction::Forward;
}

}  // namespace

void ComputerWalkState::Inject(engine::Injector& in) {
    AbstractPlayerState::Inject(in);
    enemy = &in.Resolve<ComputerPlayerController>();
    weapon = &in.Resolve<AttributeWeaponController>();
    stateMachine = &in.Resolve<StateMachineController>();
    follower = &in.Resolve<engine::SplineFollower>();
}

void ComputerWalkState::Start() {
    *running = true;
    direction = follower->direction;
    // Only a follower without a path is placed; one that has a path keeps its progress.
    if (!follower->path && enemy->SplinePath()) {
        follower->path = enemy->SplinePath();
        follower->SetPercent(PercentWhereEnemyStands());
    }
    // At an end with the direction pointing off the path there is nothing left to walk, so the
    // patrol starts the other way.
    if (direction == Direction::Forward && follower->Percent() >= 1.f) {
        direction = Direction::Backward;
    } else if (direction == Direction::Backward && follower->Percent() <= 0.f) {
        direction = Direction::Forward;
    }
    weapon->ToggleLaserEnabled(false);
    endReachedSubscription = follower->EndReached.Subscribe([this] { OnEndReached(); });
    if (engine::Animator* animator = Animator()) animator->SetBool(PlayerAnimatorNames::Walk, true);
}

void ComputerWalkState::Update() {
    AbstractPlayerState::Update();
    StepState();
    engine::RaycastHit hit;
    if (enemy->IsHumanPlayerInSight(hit, Settings().computerConeAngle)) {
        stateMachine->StartState<ComputerShootPlayerState>();
    }
}

void ComputerWalkState::Stop() {
    *running = false;
    if (tween.IsActive()) tween.Kill();
    follower->EndReached.Unsubscribe(endReachedSubscription);
    // OnEndReached turns only the member around, so the follower may still hold the old direction
    // here.
    follower->direction = direction;
    follower->Stop();
    follower->SetEnabled(false);
    if (engine::Animator* animator = Animator()) animator->SetBool(PlayerAnimatorNames::Walk, false);
}

void ComputerWalkState::StepState() {
    switch (state) {
        case States::Idle:
            TurnTowardWalkDirection();
            state = States::IdleRotated;
            break;
        case States::IdleRotated:
            // Entering the walk is enough here, but the turn must be over too, or the enemy would
            // set off sideways.
            if (!AnimatorPlaysOrEntersWalk() || tween.IsActive()) break;
            StartWalking();
            state = States::Walking;
            break;
        case States::LookAround:
            // Stricter than the first start: the walk must play outside a cross-fade, which shows
            // that the look-around is over.
            if (!AnimatorPlaysWalk()) break;
            TurnTowardWalkDirection();
            state = States::LookAroundRotated;
            break;
        case States::LookAroundRotated:
            if (tween.IsActive()) break;
            StartWalking();
            state = States::Walking;
            break;
        case States::Walking:
            break;
    }
}

void ComputerWalkState::TurnTowardWalkDirection() {
    const engine::SplinePath* path = follower->path.Get();
    // Without a path no tween is made, so the next step has no turn to wait for.
    if (!path) return;
    engine::quat facing = path->EvaluateOrientation(follower->Percent());
    // Multiplied on the right, the half turn is about the path's own up axis: a heading of 90
    // degrees becomes 270.
    if (direction == Direction::Backward) facing = facing * engine::AngleAxis(180.f, engine::Vec3::Up);
    tween = engine::TransformTweens::Rotate(enemy->transform(), facing, TurnDuration);
    tween.OnComplete([this] { tween = engine::Tween(); });
}

void ComputerWalkState::StartWalking() {
    follower->SetEnabled(true);
    follower->direction = direction;
    follower->Play();
}

void ComputerWalkState::OnEndReached() {
    follower->SetEnabled(false);
    direction = Reversed(direction);
    if (engine::Animator* animator = Animator()) animator->SetTrigger(PlayerAnimatorNames::LookAround2);
    // The animator still plays the walk on the frame the trigger is set, so entering LookAround at
    // once could pass its check before the look-around began. The weak pointer is tested before
    // `this` is used, as the state may be stopped or gone by then.
    std::weak_ptr<bool> alive = running;
    engine::PromiseTools::WaitFrame(*enemy)
        .Then([this, alive] {
            const auto flag = alive.lock();
            if (flag && *flag) state = States::LookAround;
        })
        .Done();
}

// Needs a path, which Start checks before calling. On a path of length 10 the snap is 0.05 / 10 =
// 0.005, so 0.003 becomes 0 and 0.997 becomes 1, the exact values Start's end tests look for. A
// path shorter than the snap distance gives a snap of 1 and so always 0; the max also prevents a
// division by zero.
float ComputerWalkState::PercentWhereEnemyStands() const {
    const engine::SplinePath& path = *enemy->SplinePath();
    const float percent = path.Project(enemy->transform().Position());
    // An enemy placed on an end of its path counts as standing exactly there.
    const float snap = kEndSnapDistance / std::max(path.Length(), kEndSnapDistance);
    if (percent <= snap) return 0.f;
    if (percent >= 1.f - snap) return 1.f;
    return percent;
}

bool ComputerWalkState::AnimatorPlaysOrEntersWalk() const {
    const engine::Animator* animator = Animator();
    // With no animator there is nothing to wait for, and false would hold the patrol forever.
    if (!animator) return true;
    return animator->CurrentStateInfo().IsName(PlayerAnimatorNames::WalkState) ||
           animator->NextStateInfo().IsName(PlayerAnimatorNames::WalkState);
}

bool ComputerWalkState::AnimatorPlaysWalk() const {
    const engine::Animator* animator = Animator();
    if (!animator) return true;
    return animator->CurrentStateInfo().IsName(PlayerAnimatorNames::WalkState) && !animator->IsInTransition();
}

}  // namespace game
