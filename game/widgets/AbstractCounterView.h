#pragma once

#include <vector>

#include "engine/async/Promise.h"
#include "engine/core/Math.h"
#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/feedback/IFeedbackObject.h"

namespace engine {
class Text;
template <typename T>
class TypeBuilder;
}  // namespace engine

namespace game {

class FeedbackController;

// A number on the UI that counts up to its target one tick at a time: +50
// while more than 100 short, else +1 (0.05 s ticks, 0.1 s for the last unit).
// Every tick shows the number, sends a light haptic pulse and plays its
// OnIncrease animations; the next tick starts only once they have ended.
class AbstractCounterView : public engine::Component, public engine::Injectable, public IFeedbackObject {
  public:
    // The number label: authored, else the first label on this object or below.
    engine::Ref<engine::Text> text;

    // Shows `value` at once and counts from there.
    virtual void SetAmount(int value);
    int ShowAmount() const { return showAmount; }
    int TargetAmount() const { return targetAmount; }
    void SetTargetAmount(int value) { targetAmount = value; }
    // A tick is running.
    bool IsAnimating() const { return isAnimating; }
    virtual int FeedbackId() const { return -1; }

    // Resolves the feedback controller.
    void Inject(engine::Injector& injector) override;
    void Update() override;

    template <typename T>
    static engine::TypeBuilder<T>& RegisterFields(engine::TypeBuilder<T>& type) {
        return type.Field("text", static_cast<engine::Ref<engine::Text> T::*>(&T::text));
    }

  protected:
    // The tick's animations; the base pops the number label from 1.5 back to
    // its size, on real time.
    virtual std::vector<engine::Promise<>> OnIncrease(float animationDuration);
    engine::Text* Label();

  private:
    void Tick();
    void ShowNumber();

    FeedbackController* feedbackController = nullptr;
    engine::vec3 labelScale{1.f};
    bool labelFound = false;
    int showAmount = 0;
    int targetAmount = 0;
    bool isAnimating = false;
};

}  // namespace game
