#pragma once

#include <string_view>

#include "engine/async/Tween.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// The attention mark on a button: pops in (to three times its size and back,
// with a bounce) and then keeps pulsing while Show holds; shrinks away when it
// no longer does. It follows Show one frame later at most; a mark hidden while
// it pops in never starts its pulse.
class ExclamationMarkView : public engine::Component {
  public:
    static constexpr float kPopScale = 3.f;
    static constexpr float kPopDuration = 0.2f;
    static constexpr float kPopHold = 0.15f;
    static constexpr float kPulseScale = 1.5f;
    static constexpr float kPulseDuration = 0.5f;
    static constexpr float kHideDuration = 0.1f;

    bool Show() const { return show; }
    void SetShow(bool value) { show = value; }
    bool IsShowing() const { return isShowing; }
    const engine::Tween& ExclamationTween() const { return exclamationTween; }

    void OnCreate() override;
    void Update() override;

    static void Register(engine::TypeRegistry& types);

  private:
    void Appear();
    void Disappear();
    void Pulse();

    bool show = false;
    engine::Tween exclamationTween;
    engine::vec3 exclamationDefaultScale{1.f};
    bool isShowing = false;
};

}  // namespace game
