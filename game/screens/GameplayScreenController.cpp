/*
 * Drives the level label and the fever bar. SetFeverProgress stores a target, Update moves the
 * drawn fill towards it, and reaching kCompleted fires an animator trigger guarded by
 * wasCompletedInLastFrame. Two objects are scaled separately: feverContainer carries the default
 * or activated size, feverBar the swell and the pop. OnPreToggle resets fill, scales and guard
 * when the HUD is shown, and the bar's animations return promises a caller can wait on.
 */
#include "game/screens/GameplayScreenController.h"

#include "engine/animation/Animator.h"
#include "engine/async/PromiseTools.h"
#include "engine/async/Sequence.h"
#include "engine/async/TransformTweens.h"
#include "engine/async/Tweens.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/di/Injector.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/interactables/BonusController.h"
#include "game/level/AbstractLevelManagementController.h"
#include "game/level/LevelController.h"

namespace game {

namespace {

constexpr float kSwellDuration = 0.3f;
constexpr float kBarSwell = 1.4f;
constexpr float kSwellPause = 0.05f;
constexpr float kHoldDuration = 0.4f;
constexpr float kDeactivateDuration = 0.1f;
constexpr float kHideSwell = 1.8f;
constexpr float kHideSwellDuration = 0.11f;
constexpr float kHideShrinkDuration = 0.05f;

}  // namespace

void GameplayScreenController::Inject(engine::Injector& in) {
    ScreenController::Inject(in);
    levelManagementController = &in.Resolve<AbstractLevelManagementController>();
    // The container is kept because LevelController is looked up anew at each showing and may be
    // absent.
    diContainer = &in.GetContainer();
    // Read at injection, before a swell or pop changes the bar's scale, so that OnPreToggle has a
    // clean value to restore.
    if (feverBar) feverBarScale = feverBar->transform().LocalScale();
}

engine::Promise<> GameplayScreenController::OnPreToggle(bool toggle, bool instantly) {
    if (!toggle) return ScreenController::OnPreToggle(toggle, instantly);
    LevelController* level = diContainer->TryResolve<LevelController>();
    // Without a level the element keeps its current active state.
    if (level && feverScreenElementController) {
        feverScreenElementController->SetIsActive(level->GetBonusController().IsEnabled());
    }
    if (auto* localization = engine::Localization::Current()) {
        // The token is set before Translate so that the translated text can carry the current
        // number.
        localization->SetToken("CURRENT_LEVEL", levelManagementController->LevelProgression());
        if (levelText) levelText->SetText(localization->Translate("Hud/Level"));
    }
    wasCompletedInLastFrame = false;
    // The bonus pops the bar away to nothing; every showing of the HUD brings it back whole.
    if (feverBar) {
        // A swell or pop still running would overwrite the restored scale, so tweens are killed
        // first.
        engine::Tween::KillAll(feverBar->transform());
        feverBar->transform().SetLocalScale(feverBarScale);
    }
    // An activation sequence has the container as its target, not the bar, so it is ended here
    // through feverSequence.
    SetFeverBarActivated(false, true).Done();
    UpdateFeverValue(level ? level->GetBonusController().Value() : 0.f, true);
    return ScreenController::OnPreToggle(toggle, instantly);
}

engine::Promise<> GameplayScreenController::OnPostToggle(bool toggle, bool instantly) {
    // A bar that is already full when the HUD has appeared gets the instant trigger, and the guard
    // then keeps Update from playing the normal completion.
    if (toggle) TryPlayFeverBarCompleted(true);
    return ScreenController::OnPostToggle(toggle, instantly);
}

void GameplayScreenController::Update() {
    // The fill holds still while the screen animates and glides on afterwards.
    if (IsAnimating() || !feverFillImage) return;
    // The glide starts from the drawn fill, and smoothDampVelocity carries its speed from one
    // frame to the next.
    const float fill = engine::SmoothDamp(FeverFill(), feverTargetValue, smoothDampVelocity, kSmoothTime,
                                          engine::Time::DeltaTime());
    feverFillImage->SetFillAmount(fill);
    TryPlayFeverBarCompleted(false);
}

float GameplayScreenController::FeverFill() const {
    return feverFillImage ? feverFillImage->FillAmount() : feverTargetValue;
}

void GameplayScreenController::SetFeverProgress(float value) {
    // The comparison is with the drawn fill, not the old target: at 0.5 on the way to 0.8, a new
    // value of 0.6 still glides, while 0.4 snaps.
    UpdateFeverValue(value, value < FeverFill());
}

void GameplayScreenController::UpdateFeverValue(float value, bool instantly) {
    feverTargetValue = value;
    if (!instantly) return;
    if (feverFillImage) feverFillImage->SetFillAmount(value);
    // Speed left over from a glide would push the fill away from the value just set.
    smoothDampVelocity = 0.f;
}

void GameplayScreenController::TryPlayFeverBarCompleted(bool instantly) {
    // The glide slows as it nears its target, so 0.98 counts as full. The guard stays set if the
    // fill drops later, so a refill in the same showing does not replay the completion.
    if (FeverFill() < kCompleted || wasCompletedInLastFrame) return;
    Trigger(instantly ? "completeInstantly" : "complete");
    wasCompletedInLastFrame = true;
}

void GameplayScreenController::SetContainerScale(float scale) const {
    if (feverContainer) feverContainer->transform().SetLocalScale(engine::vec3(scale));
}

engine::Promise<> GameplayScreenController::SetFeverBarActivated(bool isActive, bool instantly) {
    // A running activation would go on writing the container's scale, so it is ended before either
    // the instant or the animated path.
    feverSequence.Kill();
    const float scale = isActive ? feverBarActivatedScale : feverBarDefaultScale;
    // With no container there is nothing to animate, and the caller still gets a resolved promise.
    if (instantly || !feverContainer) {
        SetContainerScale(scale);
        return engine::Promise<>::Resolved();
    }
    engine::Transform& container = feverContainer->transform();
    if (!isActive) {
        return engine::Tweens::GetPromise(
            engine::TransformTweens::Scale(container, scale, kDeactivateDuration));
    }
    engine::Sequence sequence = engine::Sequence::Create();
    sequence.Append(
        engine::TransformTweens::Scale(container, scale, kSwellDuration).SetEase(engine::Ease::OutExpo));
    if (feverBar) {
        engine::Transform& bar = feverBar->transform();
        // The bar settles back to the scale it has now: from 1 it swells to 1.4 and returns to 1.
        const engine::vec3 barScale = bar.LocalScale();
        sequence.Join(engine::TransformTweens::Scale(bar, barScale * kBarSwell, kSwellDuration)
                          .SetEase(engine::Ease::OutExpo));
        sequence.AppendInterval(kSwellPause);
        // The container already has this scale, so the tween merely holds it for 0.4 s, 0.1 s
        // longer than the bar's bounce. With the 0.3 s swell and 0.05 s pause the sequence lasts
        // 0.75 s.
        sequence.Append(engine::TransformTweens::Scale(container, scale, kHoldDuration));
        sequence.Join(
            engine::TransformTweens::Scale(bar, barScale, kSwellDuration).SetEase(engine::Ease::OutBounce));
    }
    sequence.SetTarget(container);
    feverSequence = sequence;
    return engine::Tweens::GetPromise(feverSequence);
}

void GameplayScreenController::Trigger(const char* name) const {
    if (feverAnimator) feverAnimator->SetTrigger(name);
}

void GameplayScreenController::PlayFeverBarPoundQuick() {
    Trigger("quickPound");
}

void GameplayScreenController::SetFeverBarStopPounding() {
    Trigger("stop");
}

engine::Promise<> GameplayScreenController::ShakeFeverBar() {
    Trigger("reject");
    // The wait is a fixed time and does not follow the animator's state.
    return engine::PromiseTools::Duration(kShakeDuration);
}

engine::Promise<> GameplayScreenController::HideHud() {
    return Toggle(false, false, 1.f);
}

engine::Promise<> GameplayScreenController::PlayHideFeverBar() {
    if (!feverBar) return engine::Promise<>::Resolved();
    engine::Transform& bar = feverBar->transform();
    engine::Sequence hide = engine::Sequence::Create();
    // From a scale of 1 the bar grows to 1.8 in 0.11 s, then shrinks to 0 in 0.05 s. It stays at 0
    // until OnPreToggle restores feverBarScale at the next showing.
    hide.Append(engine::TransformTweens::Scale(bar, bar.LocalScale() * kHideSwell, kHideSwellDuration)
                    .SetEase(engine::Ease::OutQuad))
        .Append(engine::TransformTweens::Scale(bar, 0.f, kHideShrinkDuration).SetEase(engine::Ease::InQuad));
    // Naming the bar as target lets the KillAll in OnPreToggle find this sequence.
    hide.SetTarget(bar);
    return engine::Tweens::GetPromise(hide);
}

void GameplayScreenController::Register(engine::TypeRegistry& types) {
    using Self = GameplayScreenController;
    auto type = types.Component<Self>("GameplayScreenController");
    RegisterFields(type)
        .Field("feverBarDefaultScale", &Self::feverBarDefaultScale)
        .Field("feverBarActivatedScale", &Self::feverBarActivatedScale)
        .Field("levelText", &Self::levelText)
        .Field("feverFillImage", &Self::feverFillImage)
        .Field("feverScreenElementController", &Self::feverScreenElementController)
        .Field("feverBar", &Self::feverBar)
        .Field("feverAnimator", &Self::feverAnimator)
        .Field("feverContainer", &Self::feverContainer);
}

}  // namespace game
