#pragma once

#include <memory>

#include "engine/async/Sequence.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "game/economy/ICurrency.h"
#include "game/widgets/CoinTargetRef.h"

namespace engine {
class RectTransform;
}

namespace game {

struct CurrencySettings;

// One flying coin image: appears at a point of the UI tilted and at zero size,
// (bursts away from its siblings,) turns upright and grows, holds, flies to its
// target and is counted there, then destroys its image and raises Finish. The
// whole flight runs on real time, so slow motion does not hold coins back.
//
// Coins are shared objects: the flight keeps its coin alive until it has been
// delivered (or until its image is destroyed, which drops the flight).
class UiCoinModel : public ICurrency, public std::enable_shared_from_this<UiCoinModel> {
  public:
    static constexpr int MaxOffset = 150;  // burst radius, canvas units

    // Raised once the coin has been delivered and its image destroyed.
    engine::Event<> Finish;

    // `rect` is the coin image's rectangle, `spawnPoint` its anchored position to start from.
    UiCoinModel(engine::RectTransform& rect, engine::vec2 spawnPoint, ICoinTarget& target,
                const CurrencySettings& settings);

    int Value() const override { return value; }
    void SetValue(int v) { value = v; }
    int CurrencyCreationStamp() const override { return currencyCreationStamp; }

    // The coin alone: grows and flies.
    void PlayAsSingle();
    // One of a handful: jumps to a random offset of up to MaxOffset, and after a
    // random pause of up to 0.1 s bursts out there from the spawn point while it
    // grows, then flies.
    void PlayAsOneOfMany();

  private:
    engine::Sequence NewFlight() const;
    void AppendCommonAnimation(engine::Sequence& flight);
    void Deliver();

    int value = 1;
    int currencyCreationStamp = 0;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::vec2 spawnPoint;
    engine::vec3 defaultScale{1.f};
    CoinTargetRef coinTarget;
    const CurrencySettings& currencySettings;
};

}  // namespace game
