#pragma once

#include <memory>
#include <string_view>

#include "engine/di/Injectable.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/Component.h"

namespace engine {
class Injector;
class TypeRegistry;
}  // namespace engine

namespace game {

class LevelFinishedSignal;
struct LevelPlayStatisticsModel;

// Records the points of every won level into the statistics record while
// tracking is on (switched from the debug options), listening to
// LevelFinishedSignal from its first frame. Failed levels, wins while
// tracking is off and levels of other kinds than LevelController add nothing.
class LevelPlayStatisticsController : public engine::Component, public engine::Injectable {
  public:
    void Inject(engine::Injector& injector) override;

    bool TrackingEnabled() const { return trackingEnabled; }
    void SetTrackingEnabled(bool enabled) { trackingEnabled = enabled; }

    void Start() override;
    void OnDestroy() override;

    static void Register(engine::TypeRegistry& types);

  private:
    void OnLevelFinished(const LevelFinishedSignal& signal);

    bool trackingEnabled = false;
    LevelPlayStatisticsModel* levelPlayStatisticsModel = nullptr;
    // The main scene's bus; weak, as the bus may go with its container first.
    std::weak_ptr<engine::SignalBus> signalBus;
    engine::SignalBus::Token subscription = 0;
};

}  // namespace game
