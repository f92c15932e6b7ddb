#pragma once

#include <vector>

#include "engine/audio/MusicLoop.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundPatch.h"

namespace engine {

// Turns the parameters content keeps into samples. Rendering is deterministic: the same patch
// always gives the same samples, so a sound heard in play is the sound a test measured.
class Synthesizer {
  public:
    explicit Synthesizer(int sampleRate = 44100) : sampleRate_(sampleRate) {}

    // The effect from its first sample to the end of its last layer, brought to its peak.
    SoundClip Render(const SoundPatch& sound) const;
    // One pass of the loop, exactly as long as its steps, with the tails of the last notes
    // folded into its start so that it repeats without a click.
    SoundClip Render(const MusicLoop& loop) const;

  private:
    // The samples one layer adds from its start, its frequencies multiplied by `ratio`.
    std::vector<float> Voice(const SoundLayer& layer, float ratio, float gain) const;
    size_t Samples(float seconds) const;

    int sampleRate_;
};

// Scales `samples` so that their loudest one reaches `peak` (silence stays silent).
void NormalizePeak(std::vector<float>& samples, float peak);

}  // namespace engine
