#pragma once

#include <string>

#include "engine/async/Promise.h"
#include "engine/di/Injectable.h"
#include "engine/scene/Ref.h"
#include "game/feedback/IFeedbackObject.h"
#include "game/screens/ScreenElementController.h"

namespace engine {
class Text;
}

namespace game {

class FeedbackController;

// A screen element whose label changes from an old value to a new one with a
// show: it shrinks away, comes back with the new text, overshoots to twice its
// size with a bounce and a heavy pulse, and settles (1.7 s in all).
class AbstractIncreaseView : public ScreenElementController,
                             public engine::Injectable,
                             public IFeedbackObject {
  public:
    static constexpr float kDuration = 1.7f;

    // Authored.
    engine::Ref<engine::Text> levelText;

    engine::Promise<> Play();

    // The feedback controller.
    void Inject(engine::Injector& injector) override;

    template <typename T>
    static engine::TypeBuilder<T>& RegisterFields(engine::TypeBuilder<T>& type) {
        return ScreenElementController::RegisterFields(type).Field(
            "levelText", static_cast<engine::Ref<engine::Text> T::*>(&T::levelText));
    }

  protected:
    virtual std::string GetCurrentText() const = 0;
    virtual std::string GetUpdatedText() const = 0;
    void SetLabel(const std::string& value) const;

  private:
    FeedbackController* feedbackController = nullptr;
};

}  // namespace game
