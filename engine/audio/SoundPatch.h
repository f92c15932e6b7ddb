#pragma once

#include <string>
#include <vector>

#include "engine/audio/SoundLayer.h"

namespace engine {

// A named sound effect as content describes it: layers mixed together, brought to `peak`.
//
// `pitchVariation` detunes each play by up to that many semitones either way, so a sound heard
// again and again (footsteps) does not sound like a machine. A sound with `runSteps` climbs
// `runSemitones` per play while plays follow each other within `runWindow` seconds (a run of
// coins), for at most `runSteps` steps; a pause starts the run again from the bottom.
struct SoundPatch {
    std::string name;
    float peak = 0.8f;
    std::vector<SoundLayer> layers;
    float pitchVariation = 0.f;
    float runWindow = 0.f;
    float runSemitones = 0.f;
    int runSteps = 0;

    // Seconds until the last layer is silent.
    float Duration() const;
};

}  // namespace engine
