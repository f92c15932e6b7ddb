#pragma once

#include "engine/scene/Ref.h"
#include "game/screens/ScreenController.h"

namespace engine {
class CanvasGroup;
class TypeRegistry;
}  // namespace engine

namespace game {

class WorldProgressView;

// The short overlay shown as a new level starts: the world's progress bar, starting at the
// previous level's progress, moves on to the current one, holds for a moment, then the overlay
// fades itself out.
class WorldProgressScreen : public ScreenController {
  public:
    static constexpr float kHoldBefore = 0.3f;
    static constexpr float kHoldAfter = 1.f;
    static constexpr float kFadeDuration = 1.f;

    // Authored: the bar, and the overlay's group, faded out at the end.
    engine::Ref<WorldProgressView> worldProgressView;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    static void Register(engine::TypeRegistry& types);

  protected:
    engine::Promise<> OnPreToggle(bool toggle, bool instantly) override;
    engine::Promise<> OnPostToggle(bool toggle, bool instantly) override;

  private:
    engine::Promise<> FadeOut() const;
};

}  // namespace game
