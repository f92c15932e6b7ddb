/*
 * Carries out one throw: picks a target, turns the body toward it, holds the object and lets go
 * when the animation signals it. Start subscribes to the animator relay and also starts a deadline
 * task, so either can reach OnThrow, where hasThrown and isStopped let only the first call
 * through. OnThrow then asks for the next move state, and Stop drops the subscription and detaches
 * the object.
 */
#include "game/player/states/ThrowState.h"

#include <glm/geometric.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/di/Injector.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyTweens.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/enemies/ComputerPlayerController.h"
#include "game/interactables/ThrowableController.h"
#include "game/level/LevelController.h"
#include "game/player/HumanPlayerController.h"
#include "game/player/PlayerAnimatorNames.h"
#include "game/player/PlayerAnimatorRelay.h"
#include "game/shared/Settings.h"

namespace game {

void ThrowState::Inject(engine::Injector& in) {
    AbstractPlayerState::Inject(in);
    // The relay and the container are optional: without the relay the throw waits for the
    // deadline, and without the container the object is attached to the player's own transform.
    playerAnimatorRelay = in.TryResolve<PlayerAnimatorRelay>();
    throwableContainer = in.TryResolve<engine::Transform>("Throwable Container");
    humanPlayerController = &in.Resolve<HumanPlayerController>();
    levelController = &in.Resolve<LevelController>();
}

// The aim assist's enemy is taken with no distance check here. Otherwise, with living enemies at
// distances 3, 8 and 5 and a maxDistance of 6, the third is returned although the first is nearer.
// Null means nobody is in reach.
ComputerPlayerController* ThrowState::PickTarget(const HumanPlayerController& player,
                                                 const LevelController& level, float maxDistance) {
    ComputerPlayerController* assisted = player.GetAimAssist().enemy;
    if (assisted && !assisted->IsDead()) return assisted;
    // Any living guard within reach will do, even one behind the player; the last of the list wins.
    ComputerPlayerController* pick = nullptr;
    const engine::vec3 position = player.transform().Position();
    for (ComputerPlayerController* enemy : level.ComputerPlayerControllers()) {
        if (!enemy || enemy->IsDead()) continue;
        if (glm::distance(enemy->transform().Position(), position) > maxDistance) continue;
        pick = enemy;
    }
    return pick;
}

void ThrowState::Start() {
    game::ThrowableController* object = throwable.Get();
    if (!object) {
        engine::Log::Error("ThrowState", "a throw started without a throwable");
        humanPlayerController->TryStartMoveState();
        return;
    }
    // Subscribed before the trigger is set, so the clip's throw moment already has a listener.
    if (playerAnimatorRelay) throwSubscription = playerAnimatorRelay->Throw.Subscribe([this] { OnThrow(); });
    if (engine::Animator* animator = Animator()) animator->SetTrigger(PlayerAnimatorNames::Throw);

    target = PickTarget(*humanPlayerController, *levelController, Settings().aimAssistMaxDistance);
    const engine::Transform& player = humanPlayerController->transform();
    const engine::vec3 facing = target ? engine::Flat(target->transform().Position() - player.Position())
                                       : engine::Flat(player.Forward());
    // A zero vector gives no direction to look in, so the turn is skipped when the target leaves
    // none.
    if (glm::length(facing) > 0.f)
        engine::RigidbodyTweens::Rotate(Rigidbody(), engine::LookRotation(facing), kTurnDuration);

    object->AttachTo(throwableContainer ? *throwableContainer : humanPlayerController->transform());
    StartTask(WaitForThrowMoment());
}

// Captures only the state: the task ends when the state is released.
engine::Task ThrowState::WaitForThrowMoment() {
    const float deadline = engine::Time::Now() + kThrowMomentTimeout;
    // Wakes at the deadline or as soon as Stop sets the flag, in which case nothing is thrown.
    co_await engine::WaitUntil([this, deadline] { return isStopped || engine::Time::Now() >= deadline; });
    if (isStopped) co_return;
    engine::Log::Error("ThrowState", "the throw clip never reached its 'OnThrow' moment; throwing now");
    OnThrow();
}

engine::vec3 ThrowState::ThrowDirection() const {
    if (!target) return humanPlayerController->transform().Forward();
    // Aims from the object's current place, not the player's, at a point kTargetHeight above the
    // target's origin.
    const engine::vec3 aim = target->transform().Position() + engine::Vec3::Up * kTargetHeight;
    return engine::SafeNormalize(aim - throwable->transform().Position());
}

void ThrowState::OnThrow() {
    if (isStopped || hasThrown) return;
    hasThrown = true;
    if (game::ThrowableController* object = throwable.Get()) {
        object->TryDetach();
        // Only the length of the setting counts: (0, 3, 4) gives a speed of 5 along the aim,
        // whichever way the setting points.
        object->Throw(ThrowDirection() * glm::length(Settings().throwVelocity));
    }
    humanPlayerController->TryStartMoveState();
}

void ThrowState::Stop() {
    // Set first, so that the waiting task ends and a late OnThrow is turned away.
    isStopped = true;
    if (playerAnimatorRelay && throwSubscription) playerAnimatorRelay->Throw.Unsubscribe(throwSubscription);
    throwSubscription = 0;
    // Lets go of the object when the throw was cut short; after a finished throw this is a second
    // TryDetach call.
    if (game::ThrowableController* object = throwable.Get()) object->TryDetach();
}

}  // namespace game
