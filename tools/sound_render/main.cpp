// Renders the game's sounds and music loops to WAV files, to listen to them outside the game and
// to measure them with ordinary audio tools:
//
//   fistfall-sounds OUT_DIR [NAME...]
//
// Every sound and loop of content/audio (or only the named ones) becomes OUT_DIR/NAME.wav; one
// line per file gives its length and peak. Exit status 1 for broken content or a failed write,
// 2 for wrong arguments.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioTypes.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/audio/Synthesizer.h"
#include "engine/audio/WavFile.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/TypeRegistry.h"

namespace {

constexpr const char* kLibraries[] = {"audio/Sounds", "audio/Music"};

bool Wanted(const std::string& name, const std::vector<std::string>& names) {
    if (names.empty()) return true;
    for (const std::string& n : names) {
        if (n == name) return true;
    }
    return false;
}

float Peak(const engine::SoundClip& clip) {
    float peak = 0.f;
    for (float s : clip.samples) peak = std::max(peak, std::abs(s));
    return peak;
}

bool Write(const std::filesystem::path& folder, const std::string& name, const engine::SoundClip& clip) {
    std::string error;
    if (!engine::WavFile::Write(folder / (name + ".wav"), clip, error)) {
        std::fprintf(stderr, "fistfall-sounds: %s\n", error.c_str());
        return false;
    }
    std::printf("%-12s %6.3f s  peak %.3f\n", name.c_str(), clip.Seconds(), Peak(clip));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]).starts_with("-")) {
        std::fprintf(stderr, "usage: fistfall-sounds OUT_DIR [NAME...]\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::vector<std::string> names(argv + 2, argv + argc);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "fistfall-sounds: cannot create %s: %s\n", folder.string().c_str(),
                     ec.message().c_str());
        return 1;
    }
    engine::TypeRegistry types;
    engine::RegisterAudioTypes(types);
    engine::ContentLibrary content(types, engine::ContentLibrary::DefaultRoot());
    engine::RegisterAudioAssets(content);
    const engine::Synthesizer synthesizer(engine::Mixer::kSampleRate);
    int written = 0;
    bool ok = true;
    for (const char* path : kLibraries) {
        engine::ContentErrors errors;
        const auto library = content.LoadAsset<engine::SoundLibrary>(path, errors);
        if (!errors.empty()) {
            std::fprintf(stderr, "%s", engine::FormatErrors(errors).c_str());
            return 1;
        }
        for (const auto& sound : library->sounds) {
            if (!Wanted(sound.name, names)) continue;
            ok &= Write(folder, sound.name, synthesizer.Render(sound));
            ++written;
        }
        for (const auto& loop : library->music) {
            if (!Wanted(loop.name, names)) continue;
            ok &= Write(folder, loop.name, synthesizer.Render(loop));
            ++written;
        }
    }
    if (written < static_cast<int>(names.size())) {
        std::fprintf(stderr, "fistfall-sounds: %zu name(s) asked for, %d found in content/audio\n",
                     names.size(), written);
        return 1;
    }
    return ok ? 0 : 1;
}
