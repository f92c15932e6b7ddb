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
    // Adds one layer, its frequencies multiplied by `ratio`, into `out` from `offset` on
    // (wrapping around the end when `wrap`).
    void AddLayer(const SoundLayer& layer, float ratio, float gain, size_t offset, bool wrap,
                  std::vector<float>& out) const;
    size_t Samples(float seconds) const;

    int sampleRate_;
};

// Scales `samples` so that their loudest one reaches `peak` (silence stays silent).
void NormalizePeak(std::vector<float>& samples, float peak);

}  // namespace engine
