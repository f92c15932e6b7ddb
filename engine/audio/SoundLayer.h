#pragma once

namespace engine {

// The shape of one oscillator's wave.
enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// One voice of a synthesized sound: an oscillator whose pitch glides from `frequency` to
// `frequencyEnd`, shaped by an attack / hold / release envelope and an optional low-pass filter.
// Times are seconds from the start of the sound. A rendered clip is cached under every field
// (ClipKey in Audio.cpp), so a new field joins that key.
struct SoundLayer {
    Waveform wave = Waveform::Sine;
    float frequency = 440.f;   // Hz at the start (for noise: how often the noise takes a new value)
    float frequencyEnd = 0.f;  // Hz at the end of the layer; 0 keeps `frequency`
    float delay = 0.f;         // silence before the layer starts
    float attack = 0.005f;     // rise to full level
    float hold = 0.f;          // time at full level
    float release = 0.1f;      // fall to silence
    float gain = 1.f;          // 0..1, the layer's share of the mix
    float lowPass = 0.f;       // cut-off in Hz; 0 leaves the wave as it is
    float vibratoRate = 0.f;   // Hz of pitch wobble
    float vibratoDepth = 0.f;  // semitones of pitch wobble

    // Seconds from the start of the sound until the layer is silent.
    float End() const { return delay + attack + hold + release; }
};

}  // namespace engine
