#pragma once

#include <string>
#include <vector>

#include "engine/audio/MusicTrack.h"

namespace engine {

// A named piece of music that repeats without a seam: tracks of step patterns at `tempo` beats
// a minute, `stepsPerBeat` steps to a beat. The loop is as long as its longest pattern; shorter
// patterns repeat to fill it. Notes still sounding at the end ring on into the start. The
// rendered loop is cached under every field that shapes it (ClipKey in Audio.cpp), its tracks' too.
struct MusicLoop {
    std::string name;
    float tempo = 120.f;
    int stepsPerBeat = 4;
    float peak = 0.6f;
    std::vector<MusicTrack> tracks;

    float StepSeconds() const { return 60.f / (tempo * static_cast<float>(stepsPerBeat)); }
};

}  // namespace engine
