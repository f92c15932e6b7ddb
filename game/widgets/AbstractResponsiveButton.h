#pragma once

#include "engine/async/Tween.h"
#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/feedback/IFeedbackObject.h"

namespace engine {
class Button;
}

namespace game {

class FeedbackController;

// A button that answers a press: it punches its scale (on real time, so it
// also works in slow motion) and sends a light haptic pulse with its feedback id.
class AbstractResponsiveButton : public engine::Component, public engine::Injectable, public IFeedbackObject {
  public:
    static constexpr float kPunch = 0.3f;
    static constexpr float kPunchDuration = 0.4f;
    static constexpr int kPunchVibrato = 10;
    static constexpr float kPunchElasticity = 1.f;

    virtual int FeedbackId() const = 0;

    void OnClicked();

    // The feedback controller.
    void Inject(engine::Injector& injector) override;
    void Start() override;

  private:
    FeedbackController* feedbackController = nullptr;
    engine::Tween tween;
};

}  // namespace game
