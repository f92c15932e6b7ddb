#include "game/autoplay/AutoplayFinger.h"

#include "engine/input/Input.h"

namespace game {

engine::vec2 AutoplayFinger::SteerAnchor() const {
    // Where the steering thumb lands: the middle of the screen, over the track and clear of every
    // button (the joystick left where it was last held must not cover the menu's buttons).
    const engine::vec2 screen = input_.ScreenSize();
    return {screen.x * 0.5f, screen.y * 0.45f};
}

float AutoplayFinger::SteerReach() const {
    // A full deflection of the joystick on any screen: a fifth of the width.
    return input_.ScreenSize().x * 0.2f;
}

void AutoplayFinger::Steer(engine::vec2 direction, std::optional<Ring> ring) {
    const engine::vec2 anchor = SteerAnchor();
    if (!steering_) {
        // The joystick appears where the finger lands; it is pulled from the next frame on.
        input_.FingerDown(kSteerFinger, anchor);
        steering_ = true;
        return;
    }
    if (ring && ring->fullPull > 0.f) {
        input_.FingerMove(kSteerFinger, ring->centre + direction * ring->fullPull);
        return;
    }
    input_.FingerMove(kSteerFinger, anchor + direction * SteerReach());
}

void AutoplayFinger::Release() {
    if (!steering_) return;
    input_.FingerUp(kSteerFinger, SteerAnchor());
    steering_ = false;
}

void AutoplayFinger::Tap(engine::vec2 point) {
    if (tapAt_) return;
    tapAt_ = point;
    tapDown_ = false;
}

void AutoplayFinger::BeforeFrame() {
    if (!tapAt_) return;
    if (!tapDown_) {
        input_.FingerDown(kTapFinger, *tapAt_);
        tapDown_ = true;
        return;
    }
    input_.FingerUp(kTapFinger, *tapAt_);
    tapAt_.reset();
    tapDown_ = false;
}

}  // namespace game
