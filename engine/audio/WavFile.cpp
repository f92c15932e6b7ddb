/*
 * Writes a 44-byte WAV header and then the samples as 16-bit integers, replacing an existing file.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace engine {

namespace {

// Writes the lowest byte first, as WAV requires, whatever the machine's own byte order.
void Put(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

bool WavFile::Write(const std::filesystem::path& path, const SoundClip& clip, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    const auto dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    const auto rate = static_cast<uint32_t>(clip.sampleRate);
    out.write("RIFF", 4);
    // Counts everything after these first 8 bytes: one second at 44100 Hz has 88200 data bytes,
    // giving 88236.
    Put(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, 1, 2);  // mono
    Put(out, rate, 4);
    Put(out, rate * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out.write("data", 4);
    Put(out, dataBytes, 4);
    for (float sample : clip.samples) {
        // Clamped first, since a sample beyond full scale would not fit 16 bits.
        const auto value = static_cast<int16_t>(std::lround(std::clamp(sample, -1.f, 1.f) * 32767.f));
        Put(out, static_cast<uint16_t>(value), 2);
    }
    if (!out) {
        error = "writing " + path.string() + " failed";
        return false;
    }
    return true;
}

}  // namespace engine
