#pragma once

#include "engine/async/ScaledAnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"

namespace engine {
class Container;
class TypeRegistry;
}  // namespace engine

namespace game {

// Plays a ScaledAnimationCurve over one second of its clock, raising Tick with
// the curve's value on every step: Play ticks at once with the start value, and
// the last tick carries the end value.
class AnimationCurvePlayer : public engine::Component {
  public:
    static void Register(engine::TypeRegistry& types);

    enum class Modes { Scaled = 0, Unscaled = 1, Fixed = 2 };

    // Makes players on new scene objects through the DI container.
    class Factory : public engine::Injectable {
      public:
        void Inject(engine::Injector& injector) override;
        // A new player with this curve and mode, not yet playing.
        AnimationCurvePlayer& Create(const engine::ScaledAnimationCurve& curve, Modes mode);

      private:
        engine::Container* container = nullptr;
    };

    // Authored.
    engine::ScaledAnimationCurve scaledAnimationCurve;
    Modes mode = Modes::Scaled;

    engine::Event<float> Tick;

    const engine::ScaledAnimationCurve& ScaledAnimationCurve() const { return scaledAnimationCurve; }
    void SetScaledAnimationCurve(const engine::ScaledAnimationCurve& value) { scaledAnimationCurve = value; }
    Modes Mode() const { return mode; }
    void SetMode(Modes value) { mode = value; }
    bool IsPlaying() const { return isPlaying; }

    // Restarts from the curve's start.
    void Play();
    void Stop();

    void Update() override;
    void FixedUpdate() override;

  private:
    void Step(float delta);

    bool isPlaying = false;
    float t = 0.f;
};

}  // namespace game
