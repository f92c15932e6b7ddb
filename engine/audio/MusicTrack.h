#pragma once

#include <string>
#include <vector>

#include "engine/audio/SoundLayer.h"

namespace engine {

// One instrument of a music loop and what it plays. `pattern` is one token per step, separated
// by spaces: a note ("C3", "F#4", "Bb2") plays the layers transposed from A4 (layers authored at
// 440 Hz sound at the note), "x" plays them as authored (drums), "." is a rest.
struct MusicTrack {
    std::vector<SoundLayer> layers;
    std::string pattern;
    float gain = 1.f;

    // Each step's frequency ratio to the authored layers (0 for a rest); false with the reason
    // when a token is not understood.
    bool Steps(std::vector<float>& ratios, std::string& error) const;
};

}  // namespace engine
