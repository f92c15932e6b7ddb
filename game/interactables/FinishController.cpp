/*
 * Ends the level when the player touches the gate, and supplies the effects that the end sequence
 * calls for afterwards. Touching goes through TryFinish, which acts once and only while the level
 * is active. Punches share a running count that drives the shrinking of the gem pile and the glow,
 * while the coin shower runs as a task and reports its end through a promise. Inject has to come
 * before a touch or a shower, since both use the injected controllers without checking them.
 */
#include "game/interactables/FinishController.h"

#include <stdexcept>

#include "engine/animation/Animator.h"
#include "engine/async/Sequence.h"
#include "engine/async/TransformTweens.h"
#include "engine/core/Random.h"
#include "engine/di/Injector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "game/economy/CurrencyController.h"
#include "game/feedback/FeedbackController.h"
#include "game/feedback/FeedbackTypes.h"
#include "game/level/LevelController.h"
#include "game/player/HumanPlayerController.h"
#include "game/shared/Settings.h"
#include "game/shared/SoundEffects.h"
#include "game/shared/SoundNames.h"
#include "game/tutorial/TextHintEffect.h"
#include "game/tutorial/TutorialView.h"

namespace game {

namespace {

// One shake takes 0.35 s in all: 0.1 s up into the tilt, then a slower 0.25 s back down.
constexpr float kShakeUpDuration = 0.1f;
constexpr float kShakeDownDuration = 0.25f;
constexpr float kShakeHeight = 0.25f;
constexpr float kShakeTilt = 10.f;

}  // namespace

void FinishController::Inject(engine::Injector& in) {
    levelController = &in.Resolve<LevelController>();
    settings = &in.Resolve<Settings>();
    feedbackController = &in.Resolve<FeedbackController>();
    currencyController = &in.Resolve<CurrencyController>();
}

void FinishController::OnCreate() {
    GetSphereCollider().SetIsTrigger(true);
    if (!animator) animator = gameObject().GetComponentInChildren<engine::Animator>(true);
}

engine::SphereCollider& FinishController::GetSphereCollider() const {
    auto* sphere = GetComponent<engine::SphereCollider>();
    if (!sphere)
        throw std::logic_error("the finish gate '" + gameObject().Name() + "' has no SphereCollider");
    return *sphere;
}

void FinishController::OnTriggerEnter(engine::Collider& other) {
    // The cast gives null both for a collider without a player and for a player controller of
    // another kind, so neither wins the level.
    if (dynamic_cast<HumanPlayerController*>(PlayerController::GetFromCollider(&other))) TryFinish();
}

void FinishController::TryFinish() {
    // A level that already ended (lost, or won another way) is not won again at the gate.
    if (finished || !levelController->IsActivated()) return;
    // Set before the call, so a second touch arriving while the level is being finished is already
    // turned away.
    finished = true;
    levelController->FinishLevel(true);
}

void FinishController::HideTutorial() {
    if (tutorialView) tutorialView->Finish();
}

void FinishController::PlayOpen() {
    if (isOpen) return;
    // The gate counts as open from the first call on, even when it has no animator to show it.
    isOpen = true;
    SoundEffects::Play(SoundNames::GateOpen);
    if (animator) animator->SetTrigger(OpenTrigger);
}

void FinishController::PlayPunch() {
    ++punchCount;
    // Both counts become floats first, since integer division would give 0 until the last punch.
    // With the default values, punch 3 of 10 gives progress 0.3 and, on the linear curve, shrink
    // 0.3: the pile's height becomes 1 - 0.8 * 0.3 = 0.76 and the glow's scale 1 - 0.7 * 0.3 =
    // 0.79.
    const float progress = static_cast<float>(punchCount) / static_cast<float>(gemsShrinkPunchCount);
    const float shrink = shrinkCurve.Evaluate(progress);
    if (gems) {
        engine::vec3 scale = gems->LocalScale();
        // Min is the scale before the shrink and Max the one after it, so by default Min is the
        // larger number. The pile keeps its width and depth.
        scale.y = engine::Lerp(gemsShrinkValueMin, gemsShrinkValueMax, shrink);
        gems->SetLocalScale(scale);
    }
    if (effect)
        effect->SetLocalScale(engine::Vec3::One *
                              engine::Lerp(effectShrinkValueMin, effectShrinkValueMax, shrink));
    ShakeView();
}

void FinishController::ShakeView() {
    if (!view) return;
    engine::Transform& body = *view;
    // The y and z angles are carried through both halves of the shake, so just the x tilt changes
    // and returns to 0.
    const engine::vec3 euler = body.LocalEulerAngles();
    // A new punch takes over from the shake of the one before.
    engine::Tween::KillAll(body);
    const engine::vec3 tilted{engine::Random::Range(-kShakeTilt, kShakeTilt), euler.y, euler.z};
    // The moves and rotations go to fixed local values, not offsets, so a shake cut short at any
    // height still ends at zero height and zero tilt. SetTarget ties the sequence to the body,
    // which is how the KillAll of the next punch reaches it.
    engine::Sequence::Create()
        .Append(engine::TransformTweens::LocalMove(body, {0.f, kShakeHeight, 0.f}, kShakeUpDuration))
        .Join(engine::TransformTweens::LocalRotate(body, tilted, kShakeUpDuration))
        .Append(engine::TransformTweens::LocalMove(body, engine::Vec3::Zero, kShakeDownDuration))
        .Join(engine::TransformTweens::LocalRotate(body, engine::vec3{0.f, euler.y, euler.z},
                                                   kShakeDownDuration))
        .SetTarget(body);
}

// The task gets its own copy of the promise, and resolving that copy completes the one returned
// here.
engine::Promise<> FinishController::SpawnCurrency(int amount) {
    engine::Promise<> done;
    StartTask(CoinShower(amount, done));
    return done;
}

engine::Task FinishController::CoinShower(int amount, engine::Promise<> done) {
    const engine::Transform& origin = spawnCurrencyPosition ? *spawnCurrencyPosition : transform();
    for (int i = 0; i < amount; ++i) {
        // The origin's position is read again for each coin, so the shower follows a gate that
        // moves.
        const engine::vec3 point =
            origin.Position() + engine::Random::InsideUnitSphere() * settings->finishGemOffsetCircle;
        currencyController->AwardBonusCurrency(point);
        feedbackController->Feedback(this, engine::HapticType::LightImpact, FeedbackTypes::CurrencySpawn);
        co_await engine::WaitForSeconds{CoinInterval};
    }
    // An amount of 0 skips the loop but still waits this long before resolving. For 50 coins the
    // waits add up to 50 * 0.01 + 1.2 = 1.7 s.
    co_await engine::WaitForSeconds{ShowerTail};
    done.Resolve();
}

void FinishController::PlayConfetti() {
    // Without confetti the sound is left out too.
    if (!confetti) return;
    SoundEffects::Play(SoundNames::Confetti);
    for (auto* system : confetti->gameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
        system->Play();
}

void FinishController::ShowTextHint(bool value) {
    if (textHint) textHint->Activate(value);
}

void FinishController::Register(engine::TypeRegistry& types) {
    types.Component<FinishController>("FinishController")
        .Field("spawnCurrencyPosition", &FinishController::spawnCurrencyPosition)
        .Field("gems", &FinishController::gems)
        .Field("effect", &FinishController::effect)
        .Field("view", &FinishController::view)
        .Field("confetti", &FinishController::confetti)
        .Field("textHint", &FinishController::textHint)
        .Field("tutorialView", &FinishController::tutorialView)
        .Field("animator", &FinishController::animator)
        .Field("gemsShrinkPunchCount", &FinishController::gemsShrinkPunchCount)
        .Field("gemsShrinkValueMin", &FinishController::gemsShrinkValueMin)
        .Field("gemsShrinkValueMax", &FinishController::gemsShrinkValueMax)
        .Field("effectShrinkValueMin", &FinishController::effectShrinkValueMin)
        .Field("effectShrinkValueMax", &FinishController::effectShrinkValueMax)
        .Field("shrinkCurve", &FinishController::shrinkCurve);
}

}  // namespace game
