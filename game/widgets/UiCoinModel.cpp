/*
 * Flies one coin image across the UI and hands the coin to its target's currency receiver. The
 * constructor puts the image in its starting state, then one of the two play methods builds a
 * sequence whose last step is Deliver. That step holds a shared pointer to the coin, so the coin
 * must already be owned by a std::shared_ptr when a play method is called.
 */
#include "game/widgets/UiCoinModel.h"

#include "engine/async/TransformTweens.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/CurrencySettings.h"
#include "game/economy/ICoinTarget.h"
#include "game/economy/ICurrencyReceivable.h"
#include "game/screens/UiTweens.h"

namespace game {

namespace {

constexpr int kMaxTiltDegrees = 30;
constexpr float kMaxBurstPause = 0.1f;
constexpr float kBurstDuration = 0.1f;

}  // namespace

UiCoinModel::UiCoinModel(engine::RectTransform& rect, engine::vec2 spawnPoint, ICoinTarget& target,
                         const CurrencySettings& settings)
    : currencyCreationStamp(target.CurrencyReceiver().CurrencyCreationStamp()),
      rectTransform(&rect),
      spawnPoint(spawnPoint),
      coinTarget(&target),
      currencySettings(settings) {
    rect.anchoredPosition = spawnPoint;
    engine::Transform& t = rect.transform();
    // The authored scale has to be saved before it is zeroed, because the growing tween uses it as
    // its end value.
    defaultScale = t.LocalScale();
    t.SetLocalScale(engine::vec3(0.f));
    const float tilt = static_cast<float>(engine::Random::Range(-kMaxTiltDegrees, kMaxTiltDegrees));
    t.SetLocalRotation(engine::AngleAxis(tilt, engine::Vec3::Forward));
}

engine::Sequence UiCoinModel::NewFlight() const {
    engine::Sequence flight = engine::Sequence::Create();
    flight.SetUnscaled(true).SetTarget(*rectTransform);
    return flight;
}

void UiCoinModel::PlayAsSingle() {
    engine::Sequence flight = NewFlight();
    AppendCommonAnimation(flight);
}

void UiCoinModel::PlayAsOneOfMany() {
    engine::RectTransform& rect = *rectTransform;
    const engine::vec2 offset{static_cast<float>(engine::Random::Range(-MaxOffset, MaxOffset)),
                              static_cast<float>(engine::Random::Range(-MaxOffset, MaxOffset))};
    const engine::vec2 burstPoint = spawnPoint + offset;
    rect.anchoredPosition = burstPoint;
    engine::Sequence flight = NewFlight();
    flight.AppendInterval(engine::Random::Range(0.f, kMaxBurstPause));
    engine::Ref<engine::RectTransform> target(&rect);
    const engine::vec2 from = spawnPoint;
    // Until this callback runs the image waits at the burst point with zero scale. The callback
    // only starts the move and does not wait for it, so the coin grows while it is still bursting
    // outwards.
    flight.AppendCallback([target, from, burstPoint] {
        if (!target) return;
        target->anchoredPosition = from;
        UiTweens::AnchorPos(*target, burstPoint, kBurstDuration).SetUnscaled(true);
    });
    AppendCommonAnimation(flight);
}

void UiCoinModel::AppendCommonAnimation(engine::Sequence& flight) {
    engine::Transform& t = rectTransform->transform();
    engine::Ref<engine::Transform> coin(&t);
    const float rotateOut = currencySettings.rotateOutDuration;
    // Started from a callback so that the turn runs beside the growth instead of before it.
    flight.AppendCallback([coin, rotateOut] {
        if (coin) engine::TransformTweens::LocalRotate(*coin, engine::kIdentity, rotateOut).SetUnscaled(true);
    });
    flight.Append(engine::TransformTweens::Scale(t, defaultScale, currencySettings.scaleDuration)
                      .SetEase(engine::Ease::OutExpo));
    // The hold lasts as long as the growth: with a scaleDuration of 0.3 s the coin leaves for its
    // target 0.6 s after it began to grow.
    flight.AppendInterval(currencySettings.scaleDuration);
    // Read once, while the sequence is being built, so a target that moves later is not followed.
    // Without a target the coin stays where it is.
    const engine::vec3 destination = coinTarget ? coinTarget->TargetTransform().Position() : t.Position();
    flight.Append(engine::TransformTweens::Move(t, destination, currencySettings.moveDuration)
                      .SetEase(engine::Ease::OutExpo));
    flight.AppendCallback([self = shared_from_this()] { self->Deliver(); });
}

void UiCoinModel::Deliver() {
    // The target may have gone during the flight; the coin is then not received, but its image is
    // still removed and Finish still raised.
    if (ICoinTarget* target = coinTarget.Get()) target->CurrencyReceiver().Receive(*this);
    if (rectTransform) engine::Destroy(rectTransform->gameObject());
    Finish();
}

}  // namespace game
