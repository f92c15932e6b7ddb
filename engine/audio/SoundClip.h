#pragma once

#include <vector>

namespace engine {

// Rendered mono samples (-1..1) at `sampleRate`, ready for the mixer.
struct SoundClip {
    std::vector<float> samples;
    int sampleRate = 44100;

    float Seconds() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }
};

}  // namespace engine
