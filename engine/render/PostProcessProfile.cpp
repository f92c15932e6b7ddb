/*
 * Weighs the vignette colour at a frame position from the distance to the centre.
 */
#include "engine/render/PostProcessProfile.h"

namespace engine {

float Vignette::Amount(vec2 uv) const {
    if (!enabled) return 0.f;
    const float r = glm::length((uv - vec2(0.5f)) * 2.f) / glm::sqrt(2.f);
    // The lower clamp keeps inner below 1, because smoothstep is undefined when its edges meet.
    const float inner = 1.f - glm::clamp(smoothness, 0.001f, 1.f);
    return glm::clamp(intensity, 0.f, 1.f) * glm::smoothstep(inner, 1.f, r);
}

}  // namespace engine
