#pragma once

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One contact as seen by one frame. Screen positions are pixels from the
// bottom-left corner of the window, y up.
struct Touch {
    // Position in this frame's touch list: when an earlier contact lifts, the
    // later ones move up.
    int index = 0;
    // Stable for the whole life of the contact: the smallest number no other
    // live contact uses when it went down, so a lone mouse press is 0.
    int fingerId = 0;
    vec2 position{0.f};
    // Movement since the previous frame; zero on the frame the contact began.
    vec2 deltaPosition{0.f};
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
