#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "game/feedback/IFeedbackObject.h"

namespace engine {
class SignalBus;
class TypeRegistry;
}  // namespace engine

namespace game {

class ICoinFlight;
class DataModel;

// Every change of the coin balance the player earns: a gem collected, a coin
// of the finish gate's shower, the reward of a video. Coins earned in play also
// fly to the counter; the balance itself lives in DataModel.
class CurrencyController : public engine::Component, public engine::Injectable, public IFeedbackObject {
  public:
    // The coins' flight, the signal bus and the player data.
    void Inject(engine::Injector& injector) override;

    // A gem reached the player: one coin flies from the gem, the balance grows
    // by one and CurrencyAwardedSignal(1) is fired (when declared in reach).
    void AwardCurrencyForGem(const engine::Component& gem);
    // A coin of the finish gate's shower at a point in the world: it flies and
    // the balance grows by one, without a signal.
    void AwardBonusCurrency(const engine::vec3& position);
    // A lump sum (the level-win video's reward): the balance grows, nothing
    // flies (the screen animates its own counter) and no signal is fired.
    void AddCurrency(int amount);

    static void Register(engine::TypeRegistry& types);

  private:
    ICoinFlight* coinFlight = nullptr;
    engine::SignalBus* signalBus = nullptr;
    DataModel* dataModel = nullptr;
};

}  // namespace game
