#pragma once

#include "engine/scene/Ref.h"
#include "game/screens/ScreenController.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

namespace game {

class AbstractLevelManagementController;

// The in-level HUD: the level number and the fever bar that fills as enemies go down.
class GameplayScreenController : public ScreenController {
  public:
    static constexpr float kShakeDuration = 0.5f;

    std::string_view TypeName() const override { return "GameplayScreenController"; }

    // Authored.
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Image> feverFillImage;
    engine::Ref<engine::Animator> feverAnimator;

    float FeverTargetValue() const { return feverTargetValue; }
    // The fever bar's target fill, 0..1.
    void SetFeverProgress(float value);
    // The bar refuses a finish without the bonus; resolves after half a second.
    engine::Promise<> ShakeFeverBar();

    void Inject(engine::Injector& injector) override;

  protected:
    engine::Promise<> OnPreToggle(bool toggle, bool instantly) override;

  private:
    AbstractLevelManagementController* levelManagementController = nullptr;
    float feverTargetValue = 0.f;
};

}  // namespace game
