// What sound costs. The device thread asks the mixer for 512 samples (about 12 ms) at a time:
// reported is the share of that buffer's real time spent mixing a busy moment (a music loop and
// 16 effects at once), which must stay far below 1 for the sound never to stutter. The first use
// of a sound synthesizes it on the main thread: reported is the time to render every shipped
// sound and music loop, the most a level could ever ask for in one frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/audio/AudioTypes.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/audio/Synthesizer.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/TypeRegistry.h"

namespace {

constexpr int kBufferFrames = 512;
constexpr int kEffects = 16;

struct ShippedSounds {
    engine::TypeRegistry types;
    engine::ContentLibrary content{types, engine::ContentLibrary::DefaultRoot()};
    std::vector<std::shared_ptr<const engine::SoundLibrary>> libraries;

    ShippedSounds() {
        engine::RegisterAudioTypes(types);
        engine::RegisterAudioAssets(content);
        for (const char* path : {"audio/Sounds", "audio/Music"}) {
            engine::ContentErrors errors;
            libraries.push_back(content.LoadAsset<engine::SoundLibrary>(path, errors));
        }
    }
};

void BM_MixABusyMoment(benchmark::State& state) {
    ShippedSounds shipped;
    const engine::Synthesizer synthesizer(engine::Mixer::kSampleRate);
    const auto& sounds = shipped.libraries[0]->sounds;
    const auto& music = shipped.libraries[1]->music;
    if (sounds.empty() || music.empty()) {
        state.SkipWithError("no shipped sounds");
        return;
    }
    std::vector<std::shared_ptr<const engine::SoundClip>> clips;
    for (const auto& sound : sounds)
        clips.push_back(std::make_shared<engine::SoundClip>(synthesizer.Render(sound)));
    engine::Mixer mixer;
    mixer.Start(std::make_shared<engine::SoundClip>(synthesizer.Render(music.front())),
                {engine::AudioBus::Music, 1.f, 1.f, true});
    std::vector<float> buffer(kBufferFrames);
    size_t next = 0;
    double seconds = 0;
    for (auto _ : state) {
        // Keep the moment busy: top the effects up to kEffects before each buffer.
        while (mixer.ActiveVoices() < kEffects + 1) {
            mixer.Start(clips[next++ % clips.size()], {engine::AudioBus::Effects, 1.f, 1.1f});
        }
        const auto start = std::chrono::steady_clock::now();
        mixer.Render(buffer.data(), kBufferFrames);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(buffer.data());
    }
    const double bufferSeconds = static_cast<double>(kBufferFrames) / engine::Mixer::kSampleRate;
    state.counters["share_of_buffer_time"] =
        seconds / static_cast<double>(state.iterations()) / bufferSeconds;
}
BENCHMARK(BM_MixABusyMoment);

void BM_SynthesizeEveryShippedSound(benchmark::State& state) {
    ShippedSounds shipped;
    const engine::Synthesizer synthesizer(engine::Mixer::kSampleRate);
    for (auto _ : state) {
        size_t samples = 0;
        for (const auto& library : shipped.libraries) {
            for (const auto& sound : library->sounds) samples += synthesizer.Render(sound).samples.size();
            for (const auto& loop : library->music) samples += synthesizer.Render(loop).samples.size();
        }
        benchmark::DoNotOptimize(samples);
    }
    state.SetLabel("every sound and loop of content/audio");
}
BENCHMARK(BM_SynthesizeEveryShippedSound)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
