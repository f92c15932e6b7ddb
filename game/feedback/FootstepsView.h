#pragma once

#include <string_view>
#include <vector>

#include "engine/async/Sequence.h"
#include "engine/async/Tween.h"
#include "engine/di/Injectable.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"

namespace engine {
class Injector;
class TypeRegistry;
}  // namespace engine

namespace game {

struct Settings;

// The tutorial's trail of footprints: sprites below this object that light up
// one after another along the run (nearest first), each fading in, holding
// and fading back to a faint trace, while the trail plays.
class FootstepsView : public engine::Component, public engine::Injectable {
  public:
    static constexpr float kToggleFadeDuration = 0.5f;

    void Inject(engine::Injector& injector) override;

    // Starts the trail (every footprint fades up to the faint trace) or stops
    // it (every footprint fades out from where it is).
    void TogglePlay(bool play);
    bool IsPlaying() const { return isPlaying; }
    // The footprints in trail order (world z ascending).
    const std::vector<engine::Ref<engine::SpriteRenderer>>& Footsteps() const { return footsteps; }

    void OnCreate() override;

    static void Register(engine::TypeRegistry& types);

  private:
    engine::Task PlayRoutine(int generation);
    void LightUp(size_t index);
    void SetAllAlphas(const std::vector<float>& alphas);
    std::vector<float> CurrentAlphas() const;

    const Settings* settings = nullptr;
    std::vector<engine::Ref<engine::SpriteRenderer>> footsteps;
    // Each footprint's light-up (fade in, hold, fade to the trace), built once and replayed.
    std::vector<engine::Sequence> lightUps;
    bool isPlaying = false;
    // Tells a play routine that a newer TogglePlay replaced it.
    int routineGeneration = 0;
    engine::Tween toggleFade;
};

}  // namespace game
