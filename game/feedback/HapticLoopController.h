#pragma once

#include <string_view>

#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "game/feedback/FeedbackTypes.h"
#include "game/feedback/HapticLoopModel.h"
#include "game/feedback/IFeedbackObject.h"

namespace engine {
class Injector;
class TypeRegistry;
}  // namespace engine

namespace game {

class FeedbackController;

// A haptic pulse repeated every Interval while the loop is switched on (a
// rumble for a long action). Pulses go through the FeedbackController like any
// other request, so the filter and the vibration setting apply.
class HapticLoopController : public engine::Component, public engine::Injectable, public IFeedbackObject {
  public:
    void Inject(engine::Injector& injector) override;

    // The loop's on switch (off at start). Named apart from the component's
    // own enabled flag, which still gates it as for every component.
    bool LoopEnabled() const { return loopEnabled; }
    void SetLoopEnabled(bool enabled) { loopEnabled = enabled; }
    // The feedback id the pulses carry.
    int Id() const { return id; }
    void SetId(int value) { id = value; }
    HapticLoopModel& Model() { return model; }
    const HapticLoopModel& Model() const { return model; }
    void SetModel(const HapticLoopModel& value) { model = value; }

    // Plays one pulse of the loop.
    void Tick();

    void Update() override;

    static void Register(engine::TypeRegistry& types);

  private:
    bool loopEnabled = false;
    int id = FeedbackTypes::None;
    HapticLoopModel model;
    float time = 0.f;
    FeedbackController* feedbackController = nullptr;
};

}  // namespace game
