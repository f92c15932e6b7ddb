#pragma once

#include "engine/core/Math.h"

namespace game {

// The game's one tuning record, bound once in the main scene and only read.
// The camera and tutorial groups are here so far; the rest of the record
// joins with the game flow.
struct Settings {
    // Camera
    engine::vec3 cameraOffset{0.f};       // follow-camera offset from its target, world units
    engine::vec3 cameraAngle{0.f};        // follow-camera rotation, Euler degrees
    float cameraSmoothTime = 0.f;         // damping of the sideways and vertical follow, seconds
    float cameraSmoothTimeForward = 0.f;  // damping of the follow along the run, seconds

    // Tutorial
    float footstepAppearDuration = 0.2f;
    float footstepStayDuration = 0.3f;
    float footstepDisappearDuration = 0.6f;
    float footstepInterval = 0.5f;
    float footstepMinimumAlpha = 0.1f;
};

}  // namespace game
