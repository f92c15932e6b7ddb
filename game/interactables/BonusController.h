#pragma once

#include "engine/async/Promise.h"
#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"

namespace game {

class AbTestController;
class AbstractProgressionHandler;
class BonusSequenceView;
class LevelController;
struct Settings;

// Decides whether a level ends with the bonus sequence: the fever meter (points earned over the
// points the level can give) must be full enough, the level far enough into the game, and the
// player's cohort not one without the bonus.
class BonusController : public engine::Component, public engine::Injectable {
  public:
    static constexpr const char* kBonusPlayedEvent = "Bonus Played";

    // The fever meter, 0..1.
    float Value() const;
    bool IsEnabled() const;
    bool IsPlayable() const;
    // Reports the bonus to analytics and runs the sequence.
    engine::Promise<> Play();

    void Inject(engine::Injector& injector) override;

  private:
    LevelController* levelController = nullptr;
    const Settings* settings = nullptr;
    AbTestController* abTestController = nullptr;
    BonusSequenceView* bonusSequenceView = nullptr;
    AbstractProgressionHandler* abstractProgressionHandler = nullptr;
};

}  // namespace game
