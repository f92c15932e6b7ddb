#pragma once

#include <string_view>

#include "engine/async/Tween.h"
#include "engine/core/Math.h"
#include "game/screens/AbstractIdleAnimation.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// Pulses the element's scale up to sizeMultiplier times its shown scale and
// back, duration seconds each way, for as long as the element is shown.
class ScaleIdleAnimation : public AbstractIdleAnimation {
  public:
    // Authored.
    float sizeMultiplier = 1.5f;
    float duration = 0.5f;

    static void Register(engine::TypeRegistry& types);

  protected:
    void OnInitialize() override;
    void OnStart() override;
    void OnReset() override;

  private:
    engine::vec3 defaultScale{1.f};
    engine::Tween tween;
};

}  // namespace game
