#pragma once

#include <cstdint>
#include <string_view>

#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class CanvasGroup;
class SignalBus;
class TypeRegistry;
}  // namespace engine

namespace game {

class FootstepsView;
class LevelController;

// A hint in the level (a "swipe to run" card with its trail of footprints):
// hidden until the level starts, then shown if it is the first hint; when it
// is finished (its enemy went down, the gate was reached) it fades away and
// hands over to the next hint.
class TutorialView : public engine::Component, public engine::Injectable {
  public:
    static constexpr float kFadeDuration = 0.2f;

    // Authored.
    engine::Ref<TutorialView> nextTutorial;
    bool show = false;
    // The footprint trail: the one below this object when not authored.
    engine::Ref<FootstepsView> footstepsView;

    void Toggle(bool visible, bool instantly);
    void Finish();
    bool IsShowing() const { return isShowing; }

    // The level's signal bus and the level (for its runtime root).
    void Inject(engine::Injector& injector) override;
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

    static void Register(engine::TypeRegistry& types);

  private:
    void OnLevelStart();

    engine::SignalBus* signalBus = nullptr;
    LevelController* levelController = nullptr;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    bool isShowing = true;
    uint64_t levelStartToken = 0;
};

}  // namespace game
