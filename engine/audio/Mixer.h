#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioBus.h"
#include "engine/audio/SoundClip.h"

namespace engine {

// Mixes the playing clips into one mono stream. The game starts and stops voices on the main
// thread; the audio device pulls samples on its own thread, so every member takes the lock.
// The loudest moments are rounded off rather than clipped.
class Mixer {
  public:
    static constexpr int kSampleRate = 44100;
    // Beyond this many voices the oldest effect gives way.
    static constexpr size_t kMaxVoices = 32;
    using VoiceId = uint64_t;

    struct VoiceOptions {
        AudioBus bus = AudioBus::Effects;
        float gain = 1.f;
        float pitch = 1.f;  // playback speed: 2 is an octave up
        bool loop = false;
        float fadeInSeconds = 0.f;
    };

    VoiceId Start(std::shared_ptr<const SoundClip> clip, const VoiceOptions& options);
    // Fades the voice out over `seconds` (0: at once) and then drops it.
    void FadeOut(VoiceId voice, float seconds);
    void StopAll();
    void SetBusGain(AudioBus bus, float gain);

    // Writes `frames` mono samples, advancing every voice; finished voices are dropped.
    void Render(float* out, int frames);
    size_t ActiveVoices() const;
    bool IsPlaying(VoiceId voice) const;

  private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const SoundClip> clip;
        VoiceOptions options;
        double position = 0.0;  // in the clip's samples
        float fade = 1.f;
        float fadeStep = 0.f;  // per output sample; negative while fading out
    };
    static float Limit(float sample);
    void MakeRoom();
    // One sample of the voice, advancing it; false once it has ended.
    bool Advance(Voice& voice, float& sample) const;

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::array<float, 2> busGain_{1.f, 1.f};
    VoiceId lastId_ = 0;
};

}  // namespace engine
