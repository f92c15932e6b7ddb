#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class RectTransform;
class TypeRegistry;
}  // namespace engine

namespace game {

// The on-screen joystick the player steers with. It sits on a touch area: where a finger lands
// the joystick's ring jumps under it, the knob follows the finger within the handle range, small
// deflections inside the dead zone read as zero, and a finger that pulls past the move threshold
// drags the whole ring along. When the finger lifts, the ring goes back to its resting place.
// The steering keys press the same joystick: a key contact lands on the resting ring (or, where
// something covers the ring, on the nearest point above it that reaches the joystick) and pushes
// the knob, so keyboard play goes through exactly the touch path.
class DynamicJoystick : public engine::Component, public engine::PointerHandler {
  public:
    // The contact the steering keys press with (the mouse and fingers use other sources).
    static constexpr int64_t kKeyboardSource = INT64_MIN + 1;

    // Authored.
    // How far the knob travels, in ring radii.
    float handleRange = 1.f;
    // Deflection (0..1) below which both axes read zero.
    float deadZone = 0.f;
    // Deflection, in ring radii, beyond which the ring follows the finger.
    float moveThreshold = 1.f;
    bool steerWithKeyboard = true;
    // The ring (moves with the finger) and the knob (a child of the ring).
    engine::Ref<engine::RectTransform> background;
    engine::Ref<engine::RectTransform> handle;

    // -1..1 each; the pair has length at most 1.
    float Horizontal() const { return input.x; }
    float Vertical() const { return input.y; }
    engine::vec2 Direction() const { return input; }
    bool IsPressed() const { return activeFinger.has_value(); }
    // Where the ring is on screen now, and how far from it a finger deflects the knob fully without
    // dragging the ring along (pixels).
    engine::vec2 RingScreenCenter() const;
    float FullDeflectionPixels() const { return RadiusPixels() * moveThreshold; }

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

    void OnCreate() override;
    void Update() override;
    void OnDisable() override;

    static void Register(engine::TypeRegistry& types);

  private:
    enum class KeyboardContact { None, Landing, Steering };

    void ValidateFields();
    void Press(int finger, engine::vec2 screenPoint);
    void Drag(engine::vec2 screenPoint);
    void Release();
    void MoveRing(engine::vec2 screenDelta);
    void PlaceKnob(engine::vec2 deflection);
    float PixelsPerUnit() const;
    float RadiusPixels() const;
    void UpdateKeyboard();
    engine::vec2 KeyboardLandingPoint() const;
    void LiftKeyboard();

    engine::vec2 input{0.f};
    std::optional<int> activeFinger;
    engine::vec2 ringCenter{0.f};
    engine::vec2 restPosition{0.f};
    KeyboardContact keyboard = KeyboardContact::None;
    engine::vec2 keyboardRestCenter{0.f};
    engine::vec2 keyboardSteering{0.f};
};

}  // namespace game
