#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "game/screens/ScreenController.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class SignalBus;
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

// The screen after a lost level: one button that brings the same level back behind the main menu.
// When it follows a declined revive it first reads as the revive's "no" and turns into the retry
// screen in place: the texts cross-fade, the button fades in and grows to its full size.
class RetryScreenController : public ScreenController {
  public:
    static constexpr float kTextFadeDuration = 0.3f;
    static constexpr float kButtonDuration = 0.5f;
    static constexpr float kTransitionDuration = 0.6f;

    // Authored.
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> nextButtonText;
    engine::Ref<engine::Button> retryButton;
    engine::Ref<engine::Image> retryButtonImage;
    // The rectangle around the button: authored at the size it has while the
    // screen still reads as the revive's "no".
    engine::Ref<engine::RectTransform> buttonParent;

    bool TransitionFromRevive() const { return transitionFromRevive; }
    void SetTransitionFromRevive(bool value) { transitionFromRevive = value; }

    void OnRetryClicked();

    void Inject(engine::Injector& injector) override;
    void Start() override;

    static void Register(engine::TypeRegistry& types);

  protected:
    engine::Promise<> OnPreToggle(bool toggle, bool instantly) override;
    engine::Promise<> OnPostToggle(bool toggle, bool instantly) override;

  private:
    void SetButtonLook(const engine::vec3& scale, float alpha) const;
    void TurnIntoRetry() const;

    engine::SignalBus* signalBus = nullptr;
    bool transitionFromRevive = false;
    engine::vec3 buttonParentDefaultScale{1.f};
};

}  // namespace game
