#pragma once

#include <filesystem>
#include <string>

#include "engine/audio/SoundClip.h"

namespace engine {

// Writes a clip as a 16-bit mono WAV file, for listening to sounds outside the game and for
// measuring them with ordinary audio tools.
class WavFile {
  public:
    static bool Write(const std::filesystem::path& path, const SoundClip& clip, std::string& error);
};

}  // namespace engine
