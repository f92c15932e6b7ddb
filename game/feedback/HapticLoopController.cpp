/*
 * Adds up frame time while the loop is on and sends one request to the injected FeedbackController
 * whenever the interval is reached.
 */
#include "game/feedback/HapticLoopController.h"

#include "engine/core/Time.h"
#include "engine/di/Injector.h"
#include "engine/scene/TypeRegistry.h"
#include "game/feedback/FeedbackController.h"

namespace game {

void HapticLoopController::Inject(engine::Injector& injector) {
    feedbackController = &injector.Resolve<FeedbackController>();
}

void HapticLoopController::Update() {
    if (!loopEnabled) return;
    time += model.scaledTime ? engine::Time::DeltaTime() : engine::Time::UnscaledDeltaTime();
    if (time < model.interval) return;
    // The overshoot is dropped, not carried over: with an interval of 0.3 s and frames of 0.125 s,
    // pulses come every 0.375 s, and one long frame gives one pulse.
    time = 0.f;
    Tick();
}

void HapticLoopController::Tick() {
    if (feedbackController) feedbackController->Feedback(this, model.hapticType, id);
}

void HapticLoopController::Register(engine::TypeRegistry& types) {
    HapticLoopModel::Register(types);
    types.Component<HapticLoopController>("HapticLoopController")
        .Property("Enabled", &HapticLoopController::LoopEnabled, &HapticLoopController::SetLoopEnabled)
        .Property("Id", &HapticLoopController::Id, &HapticLoopController::SetId)
        .Field("model", &HapticLoopController::model);
}

}  // namespace game
