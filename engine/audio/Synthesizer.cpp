/*
 * Renders sound patches and music loops into clips. Both Render methods follow one path: Voice
 * computes a layer's samples, Mix adds them into the clip at their offset, and NormalizePeak
 * scales the finished sum. Because scaling comes last, layer and track gains set only the balance
 * within a clip, not its loudness. Nothing is kept between calls but the sample rate.
 */
#include "engine/audio/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>

namespace engine {

namespace {

constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;

// A small, fixed noise source: the same layer always hisses the same way.
class NoiseSource {
  public:
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly; divided by 2^23 they span 0 to just under 2, so the
        // result lies in -1 up to but not including 1.
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.f;
    }

  private:
    uint32_t state_ = 22222u;
};

// `phase` is the position within one cycle, from 0 up to 1. Noise has no shape by phase; Voice
// handles it without calling this.
float Wave(Waveform wave, float phase) {
    switch (wave) {
        case Waveform::Sine:
            return std::sin(kTwoPi * phase);
        case Waveform::Square:
            return phase < 0.5f ? 1.f : -1.f;
        case Waveform::Triangle:
            return 4.f * std::abs(phase - 0.5f) - 1.f;
        case Waveform::Saw:
            return 2.f * phase - 1.f;
        case Waveform::Noise:
            return 0.f;
    }
    return 0.f;
}

// Level of the layer `t` seconds after it starts: a straight rise, a hold, and a curved fall
// that sounds like a struck thing dying away.
float Envelope(const SoundLayer& layer, float t) {
    // An attack of 0 fails this test for every t from 0 on, so the division never meets 0.
    if (t < layer.attack) return t / layer.attack;
    t -= layer.attack;
    if (t < layer.hold) return 1.f;
    t -= layer.hold;
    if (layer.release <= 0.f || t >= layer.release) return 0.f;
    const float left = 1.f - t / layer.release;
    // Squaring makes the fall steep at first: halfway through the release the level is 0.25, not
    // 0.5.
    return left * left;
}

// Adds `voice` into `out` from `first` on, wrapping around the end when `wrap` (a loop's last notes
// ring on into its start), else cut off there.
void Mix(const std::vector<float>& voice, size_t first, bool wrap, std::vector<float>& out) {
    // An empty `out` must leave here, before the modulo below divides by its size.
    if (out.empty() || (!wrap && first >= out.size())) return;
    size_t at = first % out.size();
    for (const float sample : voice) {
        if (at == out.size()) {
            if (!wrap) return;
            at = 0;
        }
        out[at++] += sample;
    }
}

}  // namespace

void NormalizePeak(std::vector<float>& samples, float peak) {
    float loudest = 0.f;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    // Silence has no peak to scale from and would divide by 0. Anything else is scaled up as well
    // as down: a loudest sample of 0.2 with a peak of 0.8 gives a factor of 4.
    if (loudest <= 0.f) return;
    const float scale = peak / loudest;
    for (float& s : samples) s *= scale;
}

size_t Synthesizer::Samples(float seconds) const {
    // Rounds up so that a very short time still gets a sample. Delay and length are rounded
    // separately, so a voice may run one sample past its clip; Mix cuts or wraps it.
    return static_cast<size_t>(std::ceil(std::max(0.f, seconds) * static_cast<float>(sampleRate_)));
}

std::vector<float> Synthesizer::Voice(const SoundLayer& layer, float ratio, float gain) const {
    const float rate = static_cast<float>(sampleRate_);
    const float length = layer.attack + layer.hold + layer.release;
    const float start = layer.frequency * ratio;
    const float end = (layer.frequencyEnd > 0.f ? layer.frequencyEnd : layer.frequency) * ratio;
    // Share of the way the filter moves towards the raw wave per sample: about 0.13 for a 1000 Hz
    // cut-off at 44100 Hz, and 1, which changes nothing, when the filter is off.
    const float smoothing = layer.lowPass > 0.f ? 1.f - std::exp(-kTwoPi * layer.lowPass / rate) : 1.f;
    NoiseSource noise;
    float phase = 0.f;
    float held = noise.Next();
    float filtered = 0.f;
    // A steady pitch needs no glide: the power of 1 is 1 in every sample.
    const bool glides = end != start;
    std::vector<float> samples(Samples(length));
    for (size_t i = 0; i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        // Glides by equal ratios in equal times, as pitch is heard: from 440 to 880 Hz the
        // midpoint is about 622 Hz, not 660.
        float frequency = glides ? start * std::pow(end / start, length > 0.f ? t / length : 0.f) : start;
        if (layer.vibratoRate > 0.f) {
            frequency *= std::pow(2.f, layer.vibratoDepth * std::sin(kTwoPi * layer.vibratoRate * t) / 12.f);
        }
        // Phase is summed step by step rather than computed from t, so a changing frequency bends
        // the wave without jumps. The cap of one cycle per sample gives noise at most one new
        // value per sample.
        phase += std::min(frequency / rate, 1.f);
        const bool wrapped = phase >= 1.f;
        phase -= std::floor(phase);
        if (layer.wave == Waveform::Noise && wrapped) held = noise.Next();
        const float raw = layer.wave == Waveform::Noise ? held : Wave(layer.wave, phase);
        filtered += smoothing * (raw - filtered);
        samples[i] = filtered * Envelope(layer, t) * layer.gain * gain;
    }
    return samples;
}

SoundClip Synthesizer::Render(const SoundPatch& sound) const {
    SoundClip clip;
    clip.sampleRate = sampleRate_;
    // Variation and runs are not rendered in; the clip holds the sound at its authored pitch.
    clip.samples.assign(Samples(sound.Duration()), 0.f);
    for (const SoundLayer& layer : sound.layers) {
        Mix(Voice(layer, 1.f, 1.f), Samples(layer.delay), false, clip.samples);
    }
    NormalizePeak(clip.samples, sound.peak);
    return clip;
}

SoundClip Synthesizer::Render(const MusicLoop& loop) const {
    std::vector<std::vector<float>> steps(loop.tracks.size());
    size_t longest = 0;
    std::string ignored;
    for (size_t i = 0; i < loop.tracks.size(); ++i) {
        // A pattern without steps leaves an empty list, which is skipped below before it could be
        // used as a divisor.
        loop.tracks[i].Steps(steps[i], ignored);
        longest = std::max(longest, steps[i].size());
    }
    SoundClip clip;
    clip.sampleRate = sampleRate_;
    // Kept fractional, and each step is rounded from its own index, so errors do not add up. Tempo
    // 112 at 4 steps a beat gives about 5906.25 samples a step: step 4 starts at 23625, where
    // adding rounded steps would give 23624.
    const double stepSamples = static_cast<double>(loop.StepSeconds()) * sampleRate_;
    clip.samples.assign(static_cast<size_t>(std::llround(stepSamples * static_cast<double>(longest))), 0.f);
    for (size_t t = 0; t < loop.tracks.size(); ++t) {
        const MusicTrack& track = loop.tracks[t];
        const std::vector<float>& ratios = steps[t];
        if (ratios.empty()) continue;
        // A note sounds the same wherever it falls: each pitch of the track is rendered once.
        std::map<float, std::vector<std::vector<float>>> notes;
        for (size_t step = 0; step < longest; ++step) {
            const float ratio = ratios[step % ratios.size()];
            if (ratio <= 0.f) continue;
            // Equal semitone counts give equal ratios, so C#3 and Db3 share one rendering.
            auto [note, added] = notes.try_emplace(ratio);
            if (added) {
                for (const SoundLayer& layer : track.layers)
                    note->second.push_back(Voice(layer, ratio, track.gain));
            }
            const auto offset = static_cast<size_t>(std::llround(stepSamples * static_cast<double>(step)));
            // The rendered voices stand in the same order as the track's layers, so one index
            // serves both.
            for (size_t l = 0; l < track.layers.size(); ++l) {
                Mix(note->second[l], offset + Samples(track.layers[l].delay), true, clip.samples);
            }
        }
    }
    NormalizePeak(clip.samples, loop.peak);
    return clip;
}

}  // namespace engine
