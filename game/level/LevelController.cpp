/*
 * Runs a level from its start through play to its end or a revive, steering the player, guards,
 * camera, HUD and coins. While the level runs, each guard's death arrives as a signal and raises
 * the kill count, the points and the fever bar. At the end the bonus controller decides between
 * the bonus and the plain punch at the gate, and either path records the currency awarded. The
 * longer sequences are coroutines wrapped in promises, so their steps run in written order while
 * the caller waits on the promise. Injection has to come first, as everything else uses the
 * resolved objects.
 */
#include "game/level/LevelController.h"

#include <stdexcept>

#include "engine/async/PromiseAwaiter.h"
#include "engine/async/PromiseTools.h"
#include "engine/async/Promises.h"
#include "engine/async/TaskPromise.h"
#include "engine/async/TransformTweens.h"
#include "engine/async/Tweens.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "game/camera/CameraController.h"
#include "game/economy/ICoinFlight.h"
#include "game/economy/ICoinTarget.h"
#include "game/enemies/ComputerPlayerController.h"
#include "game/feedback/FeedbackController.h"
#include "game/feedback/FeedbackTypes.h"
#include "game/interactables/BonusController.h"
#include "game/interactables/BonusSequenceView.h"
#include "game/interactables/FinishController.h"
#include "game/level/ILevelHud.h"
#include "game/player/HumanPlayerController.h"
#include "game/publisher/KestrixMediator.h"
#include "game/shared/ComputerDieSignal.h"
#include "game/shared/Settings.h"
#include "game/worlds/WorldStylingController.h"

namespace game {

namespace {

constexpr float kMoveToFinishDuration = 0.3f;
constexpr float kPunchHitDelay = 0.4f;
constexpr float kCheerDelay = 0.1f;
constexpr float kReviveCameraDuration = 0.3f;
constexpr float kReviveDelay = 0.1f;

}  // namespace

void LevelController::Inject(engine::Injector& in) {
    AbstractLevel::Inject(in);
    humanPlayerController = &in.Resolve<HumanPlayerController>();
    worldStylingController = &in.Resolve<WorldStylingController>();
    bonusSequenceView = &in.Resolve<BonusSequenceView>();
    bonusController = &in.Resolve<BonusController>();
    cameraController = &in.Resolve<CameraController>();
    finishController = &in.Resolve<FinishController>();
    feedbackController = &in.Resolve<FeedbackController>();
    settings = &in.Resolve<Settings>();
    kestrixMediator = &in.Resolve<KestrixMediator>();
    // The coin target is resolved by name; it is the one coins fly to during the bonus sequence.
    bonusCoinTarget = &in.Resolve<ICoinTarget>("Bonus");
    coinFlight = &in.Resolve<ICoinFlight>();
    levelHud = &in.Resolve<ILevelHud>();
}

void LevelController::OnCreate() {
    computerPlayerControllers =
        RootTransform().gameObject().GetComponentsInChildren<ComputerPlayerController>(true);
    // An unset maximum is only logged, and the level goes on.
    if (maximumAttainablePoints < 0) {
        engine::Log::Error("LevelController", "Maximum attainable points was not set for this level.");
    }
}

void LevelController::OnDestroy() {
    // The handler captures this object, so it must be unsubscribed before the object goes; 0
    // stands for no subscription.
    if (computerDieSubscription) Signals().Unsubscribe(computerDieSubscription);
    computerDieSubscription = 0;
    for (auto& object : destroyObjects) {
        if (object) engine::Runtime::Current()->Destroy(*object);
    }
    destroyObjects.clear();
}

void LevelController::StartLevel() {
    AbstractLevel::StartLevel();
    // A repeated start must not subscribe again, or every death would be counted twice.
    if (computerDieSubscription) return;
    computerDieSubscription =
        Signals().Subscribe<ComputerDieSignal>([this](ComputerDieSignal& signal) { OnComputerDies(signal); });
}

void LevelController::SetActivated(bool value) {
    AbstractLevel::SetActivated(value);
    // Switching off also lets go of the camera target, so the camera stops following along with
    // the loss of control.
    cameraController->SetTarget(value ? &humanPlayerController->transform() : nullptr);
    humanPlayerController->SetControl(value);
    for (ComputerPlayerController* enemy : computerPlayerControllers) enemy->SetControl(value);
}

void LevelController::OnComputerDies(ComputerDieSignal& signal) {
    ++enemiesKilled;
    // The first knock-out of a chain gives 1 point and each further one 2: a chain of three and
    // then a single one make 1 + 2 + 2 + 1 = 6.
    totalPointsAttained += signal.Enemy().DeathInChain() > 1 ? 2 : 1;
    levelHud->SetFeverProgress(bonusController->Value());
}

engine::Promise<> LevelController::PlayMoveToFinishAnimation() {
    finishController->HideTutorial();
    // The camera gives up its target first, so that following the player does not compete with the
    // move below.
    cameraController->SetTarget(nullptr);
    const engine::vec3 finish = finishController->transform().Position();
    engine::TransformTweens::Move(cameraController->transform(), finish + settings->finishCameraOffset,
                                  kMoveToFinishDuration);
    engine::Transform& player = humanPlayerController->transform();
    engine::vec3 toFinish = finish - player.Position();
    // Dropping the height keeps the player upright as he turns, and makes the stopping distance a
    // horizontal one. With the gate at z = 10, the player at z = 0 and a radius of 2, he stops at
    // z = 8.
    toFinish.y = 0.f;
    const float radius = finishController->GetSphereCollider().Radius();
    engine::TransformTweens::Move(player, finish - engine::SafeNormalize(toFinish) * radius,
                                  kMoveToFinishDuration);
    engine::TransformTweens::Rotate(player, engine::LookRotation(toFinish), kMoveToFinishDuration);
    // The moves are started but not awaited: the promise is already resolved, and the caller goes
    // on while they run.
    return engine::Promise<>::Resolved();
}

engine::Promise<> LevelController::PlayEndSequence() {
    return bonusController->IsPlayable() ? PlayBonusSequence() : PlayDefaultEndSequence();
}

engine::Promise<> LevelController::Wait(float seconds) {
    return engine::PromiseTools::Duration(seconds);
}

engine::Promise<> LevelController::PlayDefaultEndSequence() {
    return engine::TaskPromise::Start(*this, PunchOpenTheGate());
}

engine::Task LevelController::PunchOpenTheGate() {
    co_await levelHud->ShakeFeverBar();
    co_await levelHud->HideHud();
    humanPlayerController->PlayPunchAnimation();
    // The wait lets the punch swing before the shake and the opening gate answer it.
    co_await Wait(kPunchHitDelay);
    feedbackController->Feedback(this, engine::HapticType::HeavyImpact, CameraShakes::Light, false,
                                 FeedbackTypes::PunchChestSingle);
    finishController->PlayOpen();
    co_await finishController->SpawnCurrency(settings->finishDefaultGemReward);
    // The award is recorded only once the spawning has finished.
    currencyAwarded = settings->finishDefaultGemReward;
}

engine::Promise<> LevelController::PlayBonusSequence() {
    return engine::TaskPromise::Start(*this, PlayBonusAndCollect());
}

engine::Task LevelController::PlayBonusAndCollect() {
    // The target must change before the bonus plays, so that its coins fly to the bonus counter.
    coinFlight->SetCoinTarget(bonusCoinTarget);
    co_await bonusController->Play();
    currencyAwarded = bonusSequenceView->CurrencyAwarded();
    // Coins may still be in the air when the bonus ends, so the default target returns only after
    // the flight is idle.
    co_await engine::PromiseTools::WaitUntil(*this, [this] { return !coinFlight->IsBusy(); });
    coinFlight->ResetCoinTargetToDefault();
}

engine::Promise<> LevelController::PlayFinishAnimation() {
    return engine::TaskPromise::Start(*this, CheerAtTheGate());
}

engine::Task LevelController::CheerAtTheGate() {
    co_await Wait(kCheerDelay);
    humanPlayerController->PlayCheerAfterChestAnimation();
}

engine::Promise<> LevelController::RevivePlayer() {
    return engine::TaskPromise::Start(*this, ReviveSteps());
}

engine::Task LevelController::ReviveSteps() {
    // Set before the first wait, so no second revive is offered while this one is running.
    revivedOnce = true;
    cameraController->SetTarget(nullptr);
    // Reading the position also removes it, so it is read once and kept for both the camera and
    // the player.
    const engine::vec3 position = humanPlayerController->GetAndPopRevivePosition();
    // The camera arrives before the player is revived, and takes up following only after that.
    co_await engine::Tweens::GetPromise(engine::TransformTweens::Move(
        cameraController->transform(), cameraController->GetTargetPosition(position), kReviveCameraDuration));
    co_await Wait(kReviveDelay);
    feedbackController->Feedback(this, engine::HapticType::MediumImpact, CameraShakes::Light, true,
                                 FeedbackTypes::Revive);
    humanPlayerController->Revive(position);
    cameraController->SetTarget(&humanPlayerController->transform());
    // Gives control back to the player and the guards together.
    SetActivated(true);
}

bool LevelController::OffersRevive() const {
    // A revive needs an available offer, none used before on this level and at least one guard
    // knocked out.
    return kestrixMediator->IsRvAvailable() && !revivedOnce && enemiesKilled >= 1;
}

void LevelController::RegisterDestroyObject(engine::GameObject& object) {
    // Objects handed over here live until the level is destroyed, which destroys them too.
    destroyObjects.emplace_back(&object);
}

void LevelController::Register(engine::TypeRegistry& types) {
    types.Component<LevelController>("LevelController")
        .Field("maximumAttainablePoints", &LevelController::maximumAttainablePoints);
}

}  // namespace game
