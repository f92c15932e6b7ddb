#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Math.h"

namespace engine {
class Input;
}

namespace game {

// The bot's hand on the screen. It touches the screen only the way the window backend reports a real
// touchscreen: fingers that go down, move and lift at screen pixels (y up), through engine::Input. One
// finger steers (the joystick appears where it lands); another taps buttons. What is fed before a frame
// is what that frame sees.
class AutoplayFinger {
  public:
    explicit AutoplayFinger(engine::Input& input) : input_(input) {}

    // The joystick ring the steering finger holds, as the player sees it: its centre and the pull
    // that deflects it fully without dragging it along (screen pixels).
    struct Ring {
        engine::vec2 centre;
        float fullPull = 0.f;
    };

    // Holds the steering finger down and pulls it along `direction` (screen axes, length 0..1). Seen
    // ring in hand, the pull is measured from where the ring is, so the knob points exactly along
    // `direction` however the ring was dragged before; without one it is measured from where the
    // finger landed.
    void Steer(engine::vec2 direction, std::optional<Ring> ring = std::nullopt);
    // Lifts the steering finger.
    void Release();
    bool IsSteering() const { return steering_; }
    // A tap at a screen point: down now, up before the next frame.
    void Tap(engine::vec2 point);
    bool IsTapping() const { return tapAt_.has_value(); }

    // Runs before every frame: finishes a tap begun for the last frame.
    void BeforeFrame();

  private:
    static constexpr int64_t kSteerFinger = 1001;
    static constexpr int64_t kTapFinger = 1002;

    engine::vec2 SteerAnchor() const;
    float SteerReach() const;

    engine::Input& input_;
    bool steering_ = false;
    std::optional<engine::vec2> tapAt_;
    bool tapDown_ = false;
};

}  // namespace game
