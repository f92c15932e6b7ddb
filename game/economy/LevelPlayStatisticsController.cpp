/*
 * Turns a won level into one entry of the statistics model. Inject only looks up the model and the
 * bus, Start subscribes, and OnDestroy takes the subscription back; in between, the handler
 * filters the signals and appends the level's name and points. The subscribed lambda holds a raw
 * this, so the subscription must not outlive the component.
 */
#include "game/economy/LevelPlayStatisticsController.h"

#include <string>

#include "engine/di/DebugTools.h"
#include "engine/di/Injector.h"
#include "engine/scene/TypeRegistry.h"
#include "game/economy/LevelPlayStatisticsModel.h"
#include "game/level/LevelController.h"
#include "game/shared/LevelFinishedSignal.h"

namespace game {

void LevelPlayStatisticsController::Inject(engine::Injector& injector) {
    levelPlayStatisticsModel = &injector.Resolve<LevelPlayStatisticsModel>();
    // Yields an empty handle if no shared_ptr owns the bus, and Start then subscribes to nothing.
    signalBus = injector.Resolve<engine::SignalBus>().weak_from_this();
}

void LevelPlayStatisticsController::Start() {
    const auto bus = signalBus.lock();
    if (!bus) return;
    subscription =
        bus->Subscribe<LevelFinishedSignal>([this](LevelFinishedSignal& signal) { OnLevelFinished(signal); });
}

void LevelPlayStatisticsController::OnDestroy() {
    const auto bus = signalBus.lock();
    // A zero token means Start never subscribed; clearing it afterwards makes a second call do
    // nothing.
    if (bus && subscription) bus->Unsubscribe(subscription);
    subscription = 0;
}

void LevelPlayStatisticsController::OnLevelFinished(const LevelFinishedSignal& signal) {
    if (!trackingEnabled || !signal.Success() || !levelPlayStatisticsModel) return;
    const auto* level = dynamic_cast<const LevelController*>(&signal.Level());
    if (!level) return;
    levelPlayStatisticsModel->Add(level->LevelName(), level->TotalPointsAttained());
    engine::DebugTools::Log(*this, "Tracked level play statistic: (level: " + level->LevelName() +
                                       ", points: " + std::to_string(level->TotalPointsAttained()) + ")");
}

void LevelPlayStatisticsController::Register(engine::TypeRegistry& types) {
    types.Component<LevelPlayStatisticsController>("LevelPlayStatisticsController");
}

}  // namespace game
