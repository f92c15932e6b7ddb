#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

// Darkens the frame towards its corners.
struct Vignette {
    bool enabled = true;
    float intensity = 0.3f;   // 0..1, how dark the corners get
    float smoothness = 0.4f;  // 0..1, how far in from the corners it starts
    Color color = Colors::Black;

    // How much of `color` is mixed in at a point of the frame (uv 0..1): zero
    // inside a circle of radius 1 - smoothness (1 = the corners), rising to
    // `intensity` at the corners. The post pass uses the same formula.
    float Amount(vec2 uv) const;
};

// Splits red and blue apart towards the edges of the frame.
struct ChromaticAberration {
    bool enabled = false;
    float intensity = 0.f;  // 0..1
};

// The effects of the post pass, shared by a volume; the camera rig may work on a copy.
struct PostProcessProfile {
    Vignette vignette;
    ChromaticAberration chromaticAberration;
};

}  // namespace engine
