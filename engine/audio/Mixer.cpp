/*
 * Mixes the playing voices into one mono stream. Start, FadeOut and the other controls change
 * voices_ and busGain_ under the same mutex that Render holds while it fills a buffer, since
 * Render runs on the audio device's thread. Render adds up what Advance yields for each voice,
 * removes the voices that ended and limits the sum.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Above this level the limiter starts rounding the wave off.
constexpr float kKnee = 0.8f;

size_t BusIndex(AudioBus bus) {
    return bus == AudioBus::Music ? 1 : 0;
}

float FadeStep(float seconds) {
    // The change of the fade per output sample: 0.6 seconds at 44100 samples per second gives
    // 1/26460. Without a duration the step is 1, a full fade in one sample.
    return seconds > 0.f ? 1.f / (seconds * static_cast<float>(Mixer::kSampleRate)) : 1.f;
}

}  // namespace

Mixer::VoiceId Mixer::Start(std::shared_ptr<const SoundClip> clip, const VoiceOptions& options) {
    if (!clip || clip->samples.empty()) return 0;
    std::lock_guard lock(mutex_);
    MakeRoom();
    Voice voice{++lastId_, std::move(clip), options};
    if (options.fadeInSeconds > 0.f) {
        voice.fade = 0.f;
        voice.fadeStep = FadeStep(options.fadeInSeconds);
    }
    voices_.push_back(std::move(voice));
    return lastId_;
}

void Mixer::MakeRoom() {
    if (voices_.size() < kMaxVoices) return;
    // Voices are appended, so the first effect found is the oldest. Music gives way only when no
    // effect is playing.
    auto oldestEffect = std::find_if(voices_.begin(), voices_.end(),
                                     [](const Voice& v) { return v.options.bus == AudioBus::Effects; });
    voices_.erase(oldestEffect != voices_.end() ? oldestEffect : voices_.begin());
}

void Mixer::FadeOut(VoiceId voice, float seconds) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        // The fade goes down from its present level, so a voice only half faded in is gone in half
        // the time.
        if (v.id == voice) v.fadeStep = -FadeStep(seconds);
    }
}

void Mixer::StopAll() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

void Mixer::SetBusGain(AudioBus bus, float gain) {
    std::lock_guard lock(mutex_);
    busGain_[BusIndex(bus)] = std::clamp(gain, 0.f, 1.f);
}

size_t Mixer::ActiveVoices() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

bool Mixer::IsPlaying(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

float Mixer::Limit(float sample) {
    const float level = std::abs(sample);
    if (level <= kKnee) return sample;
    // Bends the part above the knee towards 1 without a jump: a level of 1.0 becomes 0.8 + 0.2 *
    // tanh(1), about 0.95.
    const float rounded = kKnee + (1.f - kKnee) * std::tanh((level - kKnee) / (1.f - kKnee));
    return std::copysign(rounded, sample);
}

bool Mixer::Advance(Voice& voice, float& sample) const {
    const std::vector<float>& samples = voice.clip->samples;
    const double length = static_cast<double>(samples.size());
    if (voice.position >= length) {
        if (!voice.options.loop) return false;
        // Keeps the fraction past the end, so the loop stays in time: position 1000.5 of 1000
        // samples becomes 0.5.
        voice.position = std::fmod(voice.position, length);
    }
    const auto index = static_cast<size_t>(voice.position);
    const float fraction = static_cast<float>(voice.position - static_cast<double>(index));
    // The last sample of a loop blends into its first; a one-shot holds its last sample.
    const size_t next = index + 1 < samples.size() ? index + 1 : (voice.options.loop ? 0 : index);
    sample = samples[index] + (samples[next] - samples[index]) * fraction;
    sample *= voice.options.gain * voice.fade * busGain_[BusIndex(voice.options.bus)];
    voice.position += static_cast<double>(voice.options.pitch) * voice.clip->sampleRate / kSampleRate;
    if (voice.fadeStep != 0.f) {
        voice.fade = std::clamp(voice.fade + voice.fadeStep, 0.f, 1.f);
        if (voice.fadeStep < 0.f && voice.fade <= 0.f) return false;
        if (voice.fadeStep > 0.f && voice.fade >= 1.f) voice.fadeStep = 0.f;
    }
    return true;
}

void Mixer::Render(float* out, int frames) {
    std::fill(out, out + std::max(frames, 0), 0.f);
    std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) {
        for (int i = 0; i < frames; ++i) {
            float sample = 0.f;
            if (!Advance(voice, sample)) {
                // An empty clip marks the voice for removal after the loop, as erasing it here
                // would upset the iteration.
                voice.clip.reset();
                break;
            }
            out[i] += sample;
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.clip; });
    for (int i = 0; i < frames; ++i) out[i] = Limit(out[i]);
}

}  // namespace engine
