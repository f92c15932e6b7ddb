#pragma once

#include "engine/async/Tween.h"
#include "engine/scene/Ref.h"
#include "game/level/ILevelHud.h"
#include "game/screens/ScreenController.h"

namespace engine {
class Animator;
class Container;
class Image;
class RectTransform;
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

class AbstractLevelManagementController;

// The in-level HUD: the level number and the fever bar that fills as enemies
// go down. A rising fever glides to its new value, a falling one snaps; once
// the bar is (nearly) full it plays its completion once per showing of the
// HUD. The bonus sequence swells the bar, pounds it and pops it away; on
// levels without a bonus the bar is left out.
class GameplayScreenController : public ScreenController, public ILevelHud {
  public:
    static constexpr float kShakeDuration = 0.5f;
    static constexpr float kSmoothTime = 0.15f;
    static constexpr float kCompleted = 0.98f;

    // Authored.
    float feverBarDefaultScale = 1.f;
    float feverBarActivatedScale = 1.2f;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Image> feverFillImage;
    // The element that holds the fever bar.
    engine::Ref<ScreenElementController> feverScreenElementController;
    engine::Ref<engine::RectTransform> feverBar;
    engine::Ref<engine::Animator> feverAnimator;
    engine::Ref<engine::RectTransform> feverContainer;

    float FeverTargetValue() const { return feverTargetValue; }
    // The fever bar's target fill, 0..1: drops snap, rises glide.
    void SetFeverProgress(float value) override;
    engine::Promise<> SetFeverBarActivated(bool isActive, bool instantly) override;
    void PlayFeverBarPoundQuick() override;
    void SetFeverBarStopPounding() override;
    engine::Promise<> PlayHideFeverBar() override;
    // The bar refuses a finish without the bonus; resolves after half a second.
    engine::Promise<> ShakeFeverBar() override;
    // Hides the screen at normal speed.
    engine::Promise<> HideHud() override;

    void Inject(engine::Injector& injector) override;
    void Update() override;

    static void Register(engine::TypeRegistry& types);

  protected:
    engine::Promise<> OnPreToggle(bool toggle, bool instantly) override;
    engine::Promise<> OnPostToggle(bool toggle, bool instantly) override;

  private:
    void UpdateFeverValue(float value, bool instantly);
    void TryPlayFeverBarCompleted(bool instantly);
    float FeverFill() const;
    void SetContainerScale(float scale) const;
    void Trigger(const char* name) const;

    AbstractLevelManagementController* levelManagementController = nullptr;
    engine::Container* diContainer = nullptr;
    float feverTargetValue = 0.f;
    float smoothDampVelocity = 0.f;
    bool wasCompletedInLastFrame = false;
    engine::Tween feverSequence;
    // The bar's authored scale.
    engine::vec3 feverBarScale{1.f};
};

}  // namespace game
