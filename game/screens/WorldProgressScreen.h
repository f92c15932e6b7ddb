#pragma once

#include "engine/scene/Ref.h"
#include "game/screens/ScreenController.h"

namespace engine {
class CanvasGroup;
}

namespace game {

// The short overlay shown as a new level starts: it holds for a moment, then fades itself out. The
// progress bar it carries joins with the HUD widgets' own issue.
class WorldProgressScreen : public ScreenController {
  public:
    static constexpr float kHoldBefore = 0.3f;
    static constexpr float kHoldAfter = 1.f;
    static constexpr float kFadeDuration = 1.f;

    std::string_view TypeName() const override { return "WorldProgressScreen"; }

    // Authored: the overlay's group, faded out at the end.
    engine::Ref<engine::CanvasGroup> canvasGroup;

  protected:
    engine::Promise<> OnPreToggle(bool toggle, bool instantly) override;
    engine::Promise<> OnPostToggle(bool toggle, bool instantly) override;
};

}  // namespace game
