/*
 * Turns the tracked touch into a direction and a magnitude, measured each frame from a start
 * point. The frame a touch begins stores that point, later frames measure the swipe from it, and
 * the end of the touch zeroes both outputs. Inject has to supply the tracker and settings first;
 * until then Update does nothing.
 */
#include "game/input/FloatingJoystickController.h"

#include "engine/scene/TypeRegistry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/di/Injector.h"
#include "engine/input/Input.h"
#include "game/input/FloatingJoystickSettings.h"
#include "game/input/InputController.h"

namespace game {

void FloatingJoystickController::Inject(engine::Injector& in) {
    inputController = engine::Ref<InputController>(&in.Resolve<InputController>());
    settings = &in.Resolve<FloatingJoystickSettings>();
}

void FloatingJoystickController::Update() {
    if (!inputController || !settings) return;
    const bool isTouching = inputController->IsTouching();
    if (touching && !isTouching) {
        // The start point keeps its old value here; the next touch overwrites it before it is
        // measured from.
        magnitude = 0.f;
        touching = false;
        direction = engine::vec2(0.f);
    } else if (!touching && isTouching) {
        touching = true;
        startPosition = inputController->GetTouchPosition();
    }
    if (!touching) return;
    const engine::Input* input = engine::Input::Current();
    const float dpi = input ? input->Dpi() : engine::Input::kDefaultDpi;
    const engine::vec2 touch = inputController->GetTouchPosition();
    const engine::vec2 swipe = touch - startPosition;
    const float length = glm::length(swipe);
    const float maxLength = settings->maxSpeedSwipeLength / dpi;
    // With a swipe setting of 2000 at 400 dpi, maxLength is 5 pixels: a 3-pixel swipe gives 0.6,
    // and 5 pixels or more give 1.
    magnitude = std::abs(std::clamp(length, -maxLength, maxLength) / maxLength);
    direction = length > 0.f ? swipe / length : engine::vec2(0.f);
    // Comes after the direction is updated, because Follow aims with it.
    if (length >= maxLength) Follow(touch, maxLength);
}

// Past full deflection the start point is pulled toward the finger, but only as far as keeps the
// finger at full deflection.
void FloatingJoystickController::Follow(engine::vec2 touch, float maxLength) {
    // Capped at 1 so that a long frame cannot carry the start point past its target, one pixel
    // short of the finger.
    const float t = std::min(engine::Time::DeltaTime() * settings->followTouchSpeed, 1.f);
    const engine::vec2 candidate = glm::mix(startPosition, touch - direction, t);
    // A candidate at maxLength or nearer is dropped whole, not shortened, and the start point
    // stays where it is for this frame.
    if (glm::distance(touch, candidate) > maxLength) startPosition = candidate;
}

void FloatingJoystickController::Register(engine::TypeRegistry& types) {
    types.Component<FloatingJoystickController>("FloatingJoystickController");
}

}  // namespace game
