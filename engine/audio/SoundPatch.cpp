/*
 * Takes the latest end among overlapping layers, not their sum; 0 without layers.
 */
#include "engine/audio/SoundPatch.h"

#include <algorithm>

namespace engine {

float SoundPatch::Duration() const {
    float end = 0.f;
    for (const SoundLayer& layer : layers) end = std::max(end, layer.End());
    return end;
}

}  // namespace engine
