#pragma once

#include "engine/core/Math.h"
#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/economy/ICoinFlight.h"
#include "game/widgets/CoinTargetRef.h"

namespace engine {
class Camera;
class Prefab;
class RectTransform;
}  // namespace engine

namespace game {

class DefaultCoinTarget;
struct CurrencySettings;

// Makes earned coins fly: spawns coin images where the coins were earned and
// sends them to the current coin target, which counts them on arrival. Up to
// 50 images fly for one award; the first carries whatever is beyond 50, so the
// images together always carry exactly the amount.
//
// UI objects have their screen point as their world position, so a point on
// the UI needs no camera; a point in the world is seen through the main camera.
class AbstractCurrencyEarnView : public engine::Component, public engine::Injectable, public ICoinFlight {
  public:
    static constexpr int kMaxCoins = 50;

    // Coins for `value` from a point in the world.
    void Play(int value, const engine::vec3& impactPosition) override;
    // Coins for `value` from a UI object's position (its world position).
    void PlayFromScreenPosition(int value, const engine::vec3& screenPosition);

    ICoinTarget* CoinTarget() const { return coinTarget.Get(); }
    void SetCoinTarget(ICoinTarget* target) override { coinTarget = target; }
    void ResetCoinTargetToDefault() override;
    // Coins are in flight.
    bool IsBusy() const override { return animatingCoins > 0; }
    int AnimatingCoins() const { return animatingCoins; }

    // The default target and the coins' timings.
    void Inject(engine::Injector& injector) override;

  protected:
    // The coin image template.
    virtual const engine::Prefab& CoinPrefab() const = 0;
    const CurrencySettings& Settings() const;

  private:
    void SpawnFromScreenPoint(int value, engine::vec2 screenPoint);
    // Gives the whole amount to the target at once, without coins.
    void DeliverAtOnce(int value) const;
    engine::vec2 AnchoredPointOf(engine::vec2 screenPoint, const engine::RectTransform& coin) const;

    CoinTargetRef coinTarget;
    DefaultCoinTarget* defaultCoinTarget = nullptr;
    const CurrencySettings* currencySettings = nullptr;
    engine::Ref<engine::Camera> lastCamera;
    int animatingCoins = 0;
};

}  // namespace game
