#pragma once

#include "engine/async/Promise.h"
#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Task.h"

namespace engine {
class Container;
}

namespace game {

class BonusController;
class FinishController;
struct Settings;

// The bonus end of a level: the player pounds the finish gate while the fever meter drains over a
// time proportional to how full it was; every punch showers coins. The flow reads what it earned
// and whether it was played. The taps, the fever bar and the bonus screen join with the bonus
// sequence's own issue.
class BonusSequenceView : public engine::Component, public engine::Injectable {
  public:
    std::string_view TypeName() const override { return "BonusSequenceView"; }

    int CurrencyAwarded() const { return currencyAwarded; }
    bool WasPlayed() const { return wasPlayed; }
    bool IsPlaying() const { return isPlaying; }
    // The meter now, 0..1.
    float Value() const { return currentFever; }

    // Resolves once the meter is empty and the last punch's coins have landed.
    engine::Promise<> Play();

    void Inject(engine::Injector& injector) override;

  private:
    engine::Task Sequence(engine::Promise<> done);
    void Punch();

    const Settings* settings = nullptr;
    FinishController* finishController = nullptr;
    // The bonus controller also needs this view, so it is looked up when the sequence starts.
    engine::Container* container = nullptr;
    int currencyAwarded = 0;
    bool wasPlayed = false;
    bool isPlaying = false;
    float currentFever = 0.f;
    int activeCurrencySemaphore = 0;
};

}  // namespace game
