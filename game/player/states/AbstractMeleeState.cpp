/*
 * Carries one attack from its trigger to the return of control. Start aims, subscribes to the
 * clip's events, fires the trigger and launches PlayAttack, which polls the animator to turn the
 * body and later asks the player to move again. FixedUpdate meanwhile drives the lunge, and
 * OnMelee delivers the hit along the same lookDirection. Stop drops the subscriptions, restores
 * collisions and sets isStopped, which the task and both event handlers check. Inject must run
 * first, and the enemy must be set before Start.
 */
#include "game/player/states/AbstractMeleeState.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/animation/Animators.h"
#include "engine/async/TransformTweens.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/di/Injector.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "game/economy/UpgradeController.h"
#include "game/enemies/ComputerPlayerController.h"
#include "game/player/ColliderController.h"
#include "game/player/HumanPlayerController.h"
#include "game/player/PlayerAnimatorNames.h"
#include "game/player/PlayerAnimatorRelay.h"
#include "game/player/states/MeleeSlowMotion.h"
#include "game/shared/Settings.h"
#include "game/shared/SoundEffects.h"

namespace game {

namespace {

// Depth-first search below the root, which is itself not tested. A child's whole subtree is
// searched before its next sibling, so with two equal names the first in that order wins; nullptr
// means no match.
engine::Transform* FindDescendant(engine::Transform& root, const std::string& name) {
    for (int i = 0; i < root.ChildCount(); ++i) {
        engine::Transform& child = root.GetChild(i);
        if (child.gameObject().Name() == name) return &child;
        if (engine::Transform* found = FindDescendant(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

game::ComputerPlayerController* AbstractMeleeState::ComputerPlayerController() const {
    return computerPlayerController.Get();
}

void AbstractMeleeState::SetComputerPlayerController(game::ComputerPlayerController* enemy) {
    computerPlayerController = enemy;
}

// The relay and the upgrade controller are optional: without the relay this class gets no Melee or
// Slomo events from the clip, and without upgrades a hit has power 1.
void AbstractMeleeState::Inject(engine::Injector& injector) {
    AbstractPlayerState::Inject(injector);
    diContainer = &injector.GetContainer();
    humanPlayerController = &injector.Resolve<game::HumanPlayerController>();
    playerAnimatorRelay = injector.TryResolve<PlayerAnimatorRelay>();
    upgradeController = injector.TryResolve<UpgradeController>();
}

void AbstractMeleeState::Start() {
    game::ComputerPlayerController* enemy = ComputerPlayerController();
    if (!enemy) {
        engine::Log::Error("AbstractMeleeState", "an attack started without an enemy");
        return;
    }
    // The lunge drives the player's capsule into the enemy, and colliding bodies would block it or
    // shove each other apart. Stop turns the collisions back on.
    SetEnemyIgnoresPlayer(true);
    lookDirection = HumanPlayerController().GetAimAssistDirection(enemy->transform());
    if (playerAnimatorRelay) {
        meleeSubscription =
            playerAnimatorRelay->Melee.Subscribe([this](const std::string& limb) { OnMelee(limb); });
        slomoSubscription = playerAnimatorRelay->Slomo.Subscribe([this] { OnSlomo(); });
    }
    // The attack and startTime have to be set before the task starts, because its waits compare
    // the animator with the attack's tag and count the time limit from startTime.
    attack = GetAttack();
    startTime = engine::Time::Now();
    if (engine::Animator* animator = Animator()) animator->SetTrigger(attack.trigger);
    StartTask(PlayAttack());
}

// The waits capture only the state: the task ends when the state is released, or with the player.
engine::Task AbstractMeleeState::PlayAttack() {
    // The trigger takes effect some frames later, so the turn waits for the cross-fade into the
    // attack. Each of the three waits also ends on IsOver, so a trigger the animator never takes
    // up cannot hang the task.
    co_await engine::WaitUntil([this] { return IsOver() || IsEnteringAttack() || IsPlayingAttack(); });
    if (isStopped) co_return;
    engine::TransformTweens::Rotate(HumanPlayerController().transform(), engine::LookRotation(lookDirection),
                                    kTurnDuration);
    // The attack has to be seen playing before the hand-back is tested: during the cross-fade in,
    // the move or idle state may still be current, and the next wait would then end at once.
    co_await engine::WaitUntil([this] { return IsOver() || IsPlayingAttack(); });
    co_await engine::WaitUntil([this] { return IsOver() || IsHandingBack(); });
    if (isStopped) co_return;
    // Getting here without a hand-back means the time limit ran out. The log names the clip, and
    // control returns to the player all the same.
    if (!IsHandingBack()) {
        engine::Log::Error("AbstractMeleeState", "the attack '" + attack.animationName +
                                                     "' never handed back to moving; ending it");
    }
    HumanPlayerController().TryStartMoveState();
}

bool AbstractMeleeState::IsOver() const {
    return isStopped || engine::Time::Now() - startTime >= kMaxAttackDuration;
}

bool AbstractMeleeState::IsEnteringAttack() const {
    const engine::Animator* animator = Animator();
    return animator && engine::Animators::IsTransitioningToAnimationTag(*animator, attack.animationName);
}

bool AbstractMeleeState::IsPlayingAttack() const {
    const engine::Animator* animator = Animator();
    return animator && engine::Animators::IsPlayingAnimationTag(*animator, attack.animationName);
}

// Entering or already in standing, walking or running: whichever the attack clip left for.
bool AbstractMeleeState::IsHandingBack() const {
    const engine::Animator* animator = Animator();
    if (!animator) return false;
    for (const char* tag : {PlayerAnimatorNames::MoveTag, PlayerAnimatorNames::IdleTag}) {
        if (engine::Animators::IsTransitioningToAnimationTag(*animator, tag) ||
            engine::Animators::IsPlayingAnimationTag(*animator, tag))
            return true;
    }
    return false;
}

// The clip's curve scales the configured speed: with kickForwardMoveVelocity at 6 and a curve
// value of 0.5, the body moves at 3 along lookDirection. Its vertical velocity is kept so that
// gravity still acts, and without an animator the horizontal velocity is zero.
void AbstractMeleeState::FixedUpdate() {
    const engine::Animator* animator = Animator();
    const float kick = animator ? animator->GetFloat(PlayerAnimatorNames::KickVelocity) : 0.f;
    const engine::vec3 v = engine::SafeNormalize(lookDirection) * (Settings().kickForwardMoveVelocity * kick);
    engine::Rigidbody& body = Rigidbody();
    body.SetVelocity({v.x, body.Velocity().y, v.z});
}

void AbstractMeleeState::Stop() {
    SetEnemyIgnoresPlayer(false);
    if (playerAnimatorRelay) {
        playerAnimatorRelay->Melee.Unsubscribe(meleeSubscription);
        playerAnimatorRelay->Slomo.Unsubscribe(slomoSubscription);
    }
    // Ends the waits in PlayAttack and makes the handlers ignore an event that still arrives.
    isStopped = true;
}

// The lower bound keeps the parameter above zero while the body stands still: a ratio of 0 gives
// 0.15, and a ratio of 1.4 gives 1.
float AbstractMeleeState::GetAnimatorSpeed(const engine::vec3& flatVelocity) const {
    return std::clamp(AbstractPlayerState::GetAnimatorSpeed(flatVelocity), kMinAnimatorSpeed,
                      kMaxAnimatorSpeed);
}

// The enemy is looked up again at the contact moment, since it may have gone since Start. An
// unknown limb name costs only precision: the error is logged and the hit still lands, from the
// player's position.
void AbstractMeleeState::OnMelee(const std::string& limb) {
    game::ComputerPlayerController* enemy = ComputerPlayerController();
    if (isStopped || !enemy) return;
    const engine::Transform* striking = FindLimb(limb);
    if (!striking) {
        engine::Log::Error("AbstractMeleeState", "the attack strikes with '" + limb +
                                                     "', which names no limb of the player; striking from "
                                                     "the player's position");
    }
    const engine::vec3 point =
        striking ? striking->Position() : HumanPlayerController().transform().Position();
    const float power = upgradeController ? upgradeController->CurrentPowerMultiplier() : 1.f;
    SoundEffects::Strike(limb, power);
    enemy->OnHit(point, lookDirection, power);
}

void AbstractMeleeState::OnSlomo() {
    if (isStopped) return;
    MeleeSlowMotion::Play();
}

engine::Transform* AbstractMeleeState::FindLimb(const std::string& limb) const {
    if (engine::Transform* bound = diContainer->TryResolve<engine::Transform>(limb)) return bound;
    return FindDescendant(HumanPlayerController().transform(), limb);
}

// Does nothing when the enemy or the capsule is missing, so Stop can call it after the enemy has
// gone.
void AbstractMeleeState::SetEnemyIgnoresPlayer(bool ignore) const {
    game::ComputerPlayerController* enemy = ComputerPlayerController();
    engine::CapsuleCollider* capsule = HumanPlayerController().ColliderController().CapsuleCollider();
    if (enemy && capsule) enemy->IgnoreCollisions(*capsule, ignore);
}

}  // namespace game
