#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBus.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundLibrary.h"

namespace engine {

// Sound and music for the game, by the names content gives them. Every play is recorded (tests
// read the record, as they read haptic pulses); the samples go to the mixer, which the window
// backend's audio device drains. Without a device (headless runs, tests) the mixer just fills
// up and is never heard. Clips are synthesized the first time they are asked for, or read back
// from the bake cache, where a start that synthesized one keeps it (named by its parameters).
//
//   Audio::Current()->PlayEffect("Punch", 0.9f);
//   Audio::Current()->PlayMusic("City");
class Audio {
  public:
    struct Play {
        std::string name;
        AudioBus bus;
        float gain;   // the request's gain times the bus volume
        float pitch;  // after variation and runs
        uint64_t frame;
    };
    // The record keeps the most recent plays only.
    static constexpr size_t kRecordLimit = 256;
    static constexpr float kMusicFadeSeconds = 0.6f;

    Audio();
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    static Audio* Current();

    // Sounds and loops of this library become playable by name (a later library wins a name;
    // adding the same library again changes nothing).
    void AddLibrary(std::shared_ptr<const SoundLibrary> library);
    bool HasSound(std::string_view name) const;

    // Plays an effect; false when no sound has the name (logged once) or the effects are muted.
    bool PlayEffect(std::string_view name, float pitch = 1.f, float gain = 1.f);
    // Crossfades to the named loop; asking for the loop already playing changes nothing.
    bool PlayMusic(std::string_view name);
    void StopMusic();
    const std::string& CurrentMusic() const { return music_; }

    // 0 (silent) .. 1 (as authored); out-of-range values are clamped.
    void SetVolume(AudioBus bus, float volume);
    float Volume(AudioBus bus) const;

    // The rendered clip of a sound or loop (cached), or nullptr for an unknown name.
    std::shared_ptr<const SoundClip> Clip(std::string_view name);

    Mixer& GetMixer() { return mixer_; }

    // What was heard: effects and loops started while their bus was not muted.
    const std::deque<Play>& Played() const { return played_; }
    uint64_t TotalPlayed() const { return totalPlayed_; }
    // Requests that found the bus muted.
    uint64_t TotalSilenced() const { return totalSilenced_; }
    void ClearRecord();

  private:
    struct Run {
        float lastPlayed = -1e9f;
        int step = 0;
    };
    float PitchFor(const SoundPatch& sound);
    void Record(std::string_view name, AudioBus bus, float gain, float pitch);
    void ReportUnknown(std::string_view name);

    Mixer mixer_;
    std::vector<std::shared_ptr<const SoundLibrary>> libraries_;
    std::map<std::string, std::shared_ptr<const SoundClip>, std::less<>> clips_;
    std::map<std::string, Run, std::less<>> runs_;
    std::vector<std::string> reportedUnknown_;
    std::minstd_rand variation_{7u};
    float effectsVolume_ = 1.f;
    float musicVolume_ = 1.f;
    std::string music_;
    Mixer::VoiceId musicVoice_ = 0;
    std::deque<Play> played_;
    uint64_t totalPlayed_ = 0;
    uint64_t totalSilenced_ = 0;
};

}  // namespace engine
