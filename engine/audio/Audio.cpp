/*
 * Turns a name from content into a clip and a voice on the mixer, and records what was played.
 * Clip answers from clips_ first, then searches libraries_ from front to back and takes the
 * samples from the bake cache or the synthesizer. PlayEffect starts a one-shot voice at the pitch
 * PitchFor works out, while PlayMusic keeps one loop as the current one in music_ and musicVoice_.
 * Volumes are held here for muting and for the record, and in the mixer for the scaling itself.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/audio/Synthesizer.h"
#include "engine/core/BakeCache.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

Audio* current = nullptr;

// The frequency ratio of an interval: 12 semitones give 2, -12 give 0.5 and 0 gives 1.
float Semitones(float semitones) {
    return std::pow(2.f, semitones / 12.f);
}

void AppendNumber(std::string& key, double value) {
    char text[32];
    // Hexadecimal floating point writes the value exactly, so two settings that differ only in
    // their last bit still get different keys.
    std::snprintf(text, sizeof text, " %a", value);
    key += text;
}

void AppendLayers(std::string& key, const std::vector<SoundLayer>& layers) {
    for (const SoundLayer& l : layers) {
        key += " [";
        AppendNumber(key, static_cast<int>(l.wave));
        for (const float v : {l.frequency, l.frequencyEnd, l.delay, l.attack, l.hold, l.release, l.gain,
                              l.lowPass, l.vibratoRate, l.vibratoDepth})
            AppendNumber(key, v);
        key += "]";
    }
}

// Names a clip by everything its samples come from (a patch's pitch variation and runs change
// only how it is played). Bump the leading version whenever the synthesizer renders differently,
// so that clips cached by an older build are not heard.
std::string ClipKey(const SoundPatch& sound, int sampleRate) {
    std::string key = "sound 1 " + sound.name + " at " + std::to_string(sampleRate);
    AppendNumber(key, sound.peak);
    AppendLayers(key, sound.layers);
    return key;
}

std::string ClipKey(const MusicLoop& loop, int sampleRate) {
    std::string key = "music 1 " + loop.name + " at " + std::to_string(sampleRate);
    for (const double v : {static_cast<double>(loop.tempo), static_cast<double>(loop.stepsPerBeat),
                           static_cast<double>(loop.peak)})
        AppendNumber(key, v);
    for (const MusicTrack& track : loop.tracks) {
        key += " {" + track.pattern + "}";
        AppendNumber(key, track.gain);
        AppendLayers(key, track.layers);
    }
    return key;
}

// The clip of `key`: read back from the bake cache, else rendered and cached. A loop takes
// milliseconds to render and the menu starts one, so a start reads it back instead.
template <typename Source>
std::shared_ptr<const SoundClip> Baked(const Synthesizer& synthesizer, const Source& source, int sampleRate) {
    const std::string key = ClipKey(source, sampleRate);
    auto clip = std::make_shared<SoundClip>();
    clip->sampleRate = sampleRate;
    std::vector<uint8_t> bytes;
    // Cached bytes that are not a whole number of floats count as a miss, and the clip is rendered
    // and stored again.
    if (BakeCache::Load(key, bytes) && bytes.size() % sizeof(float) == 0) {
        clip->samples.resize(bytes.size() / sizeof(float));
        std::memcpy(clip->samples.data(), bytes.data(), bytes.size());
        return clip;
    }
    *clip = synthesizer.Render(source);
    const auto* raw = reinterpret_cast<const uint8_t*>(clip->samples.data());
    BakeCache::Store(key, std::vector<uint8_t>(raw, raw + clip->samples.size() * sizeof(float)));
    return clip;
}

}  // namespace

Audio::Audio() {
    assert(!current && "only one Audio at a time");
    current = this;
}

Audio::~Audio() {
    current = nullptr;
}

Audio* Audio::Current() {
    return current;
}

void Audio::AddLibrary(std::shared_ptr<const SoundLibrary> library) {
    // Libraries are compared by pointer, so a second object with equal contents is added as a new
    // library.
    if (!library || std::find(libraries_.begin(), libraries_.end(), library) != libraries_.end()) return;
    // Searches stop at the first match, so the front place is what lets the newest library win.
    // The clips go because a cached name may now belong to this library.
    libraries_.insert(libraries_.begin(), std::move(library));
    clips_.clear();
}

bool Audio::HasSound(std::string_view name) const {
    return std::any_of(libraries_.begin(), libraries_.end(),
                       [name](const auto& library) { return library->FindSound(name); });
}

std::shared_ptr<const SoundClip> Audio::Clip(std::string_view name) {
    if (auto found = clips_.find(name); found != clips_.end()) return found->second;
    const Synthesizer synthesizer(Mixer::kSampleRate);
    for (const auto& library : libraries_) {
        std::shared_ptr<const SoundClip> clip;
        // Within one library a sound hides a loop of the same name.
        if (const SoundPatch* sound = library->FindSound(name)) {
            clip = Baked(synthesizer, *sound, Mixer::kSampleRate);
        } else if (const MusicLoop* loop = library->FindMusic(name)) {
            clip = Baked(synthesizer, *loop, Mixer::kSampleRate);
        } else {
            continue;
        }
        clips_.emplace(std::string(name), clip);
        return clip;
    }
    return nullptr;
}

// Works out the pitch factor of one play and moves the sound's run on, so it must be called once
// per play that is really heard.
float Audio::PitchFor(const SoundPatch& sound) {
    float pitch = 1.f;
    if (sound.pitchVariation > 0.f) {
        std::uniform_real_distribution<float> detune(-sound.pitchVariation, sound.pitchVariation);
        pitch *= Semitones(detune(variation_));
    }
    if (sound.runSteps > 0) {
        // Unscaled time: a run of coins keeps climbing through slow motion.
        Run& run = runs_[sound.name];
        const float now = Time::UnscaledTime();
        // A play within runWindow of the last one climbs a step, up to runSteps; a later one
        // starts again at 0. With runSteps 3 and runSemitones 2, quick plays are raised by 0, 2,
        // 4, 6 and then 6 semitones again. The far past in a new Run makes its first play start at
        // 0.
        run.step = now - run.lastPlayed <= sound.runWindow ? std::min(run.step + 1, sound.runSteps) : 0;
        run.lastPlayed = now;
        pitch *= Semitones(sound.runSemitones * static_cast<float>(run.step));
    }
    return pitch;
}

bool Audio::PlayEffect(std::string_view name, float pitch, float gain) {
    const SoundPatch* sound = nullptr;
    for (const auto& library : libraries_) {
        if ((sound = library->FindSound(name))) break;
    }
    if (!sound) {
        ReportUnknown(name);
        return false;
    }
    // The level with the bus volume serves the mute test and the record only. The mixer gets the
    // plain gain, since it applies the bus gain itself: gain 0.5 at volume 0.4 is recorded as 0.2
    // but passed on as 0.5.
    const float level = std::clamp(gain, 0.f, 1.f) * effectsVolume_;
    // Leaving before PitchFor means a muted request neither climbs a run nor draws a random
    // number.
    if (level <= 0.f) {
        ++totalSilenced_;
        return false;
    }
    // The floor keeps the voice moving forward; at pitch 0 it would never reach its end and would
    // hold its place in the mixer.
    const float played = std::max(pitch, 0.01f) * PitchFor(*sound);
    mixer_.Start(Clip(name), {AudioBus::Effects, std::clamp(gain, 0.f, 1.f), played, false, 0.f});
    Record(name, AudioBus::Effects, level, played);
    return true;
}

bool Audio::PlayMusic(std::string_view name) {
    // The name alone is not enough, because the mixer may have dropped the voice, for example to
    // make room.
    if (name == music_ && mixer_.IsPlaying(musicVoice_)) return true;
    // The clip is fetched before the old loop is stopped, so an unknown name leaves the current
    // music playing.
    std::shared_ptr<const SoundClip> clip = Clip(name);
    if (!clip) {
        ReportUnknown(name);
        return false;
    }
    // The old loop fades out over the same time as the new one fades in. Called after the new
    // voice is stored, this would fade that one instead.
    StopMusic();
    music_ = std::string(name);
    musicVoice_ = mixer_.Start(std::move(clip), {AudioBus::Music, 1.f, 1.f, true, kMusicFadeSeconds});
    // A muted loop keeps running unheard, so that raising the volume brings it back in time.
    if (musicVolume_ <= 0.f) {
        ++totalSilenced_;
        return true;
    }
    Record(name, AudioBus::Music, musicVolume_, 1.f);
    return true;
}

void Audio::StopMusic() {
    if (musicVoice_) mixer_.FadeOut(musicVoice_, kMusicFadeSeconds);
    musicVoice_ = 0;
    music_.clear();
}

void Audio::SetVolume(AudioBus bus, float volume) {
    // NaN would pass through the clamp, so a value that is not finite becomes full volume.
    const float clamped = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 1.f;
    (bus == AudioBus::Music ? musicVolume_ : effectsVolume_) = clamped;
    mixer_.SetBusGain(bus, clamped);
}

float Audio::Volume(AudioBus bus) const {
    return bus == AudioBus::Music ? musicVolume_ : effectsVolume_;
}

void Audio::Record(std::string_view name, AudioBus bus, float gain, float pitch) {
    played_.push_back({std::string(name), bus, gain, pitch, Time::FrameCount()});
    // Only the record is trimmed; totalPlayed_ goes on counting past the limit.
    if (played_.size() > kRecordLimit) played_.pop_front();
    ++totalPlayed_;
}

void Audio::ReportUnknown(std::string_view name) {
    if (std::find(reportedUnknown_.begin(), reportedUnknown_.end(), name) != reportedUnknown_.end()) return;
    reportedUnknown_.emplace_back(name);
    Log::Error("Audio", "no sound or music named '" + std::string(name) + "' in content/audio");
}

void Audio::ClearRecord() {
    // Runs and the list of names already reported are kept, so clearing does not restart a climb
    // or log a name again.
    played_.clear();
    totalPlayed_ = 0;
    totalSilenced_ = 0;
}

}  // namespace engine
