/*
 * Writes a short clip to a temporary WAV file, reads the raw bytes back and checks the header
 * fields and samples at their fixed offsets, then checks that a failed write names the path. The
 * bytes are decoded by the local Read, independently of the engine's own code.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/WavFile.h"

namespace {

// WAV numbers are little-endian, so the loop starts at the highest byte: 0x22 0x56 becomes 0x5622,
// which is 22050. The cast to uint8_t keeps bytes from 0x80 up from being sign-extended.
uint32_t Read(const std::vector<char>& bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

TEST(WavFile, WritesSixteenBitMonoThatOtherToolsRead) {
    engine::SoundClip clip;
    clip.sampleRate = 22050;
    clip.samples = {0.f, 1.f, -1.f, 2.f, 0.5f};
    // The process id keeps test processes running at the same time from sharing a file.
    const auto path =
        std::filesystem::temp_directory_path() / ("fistfall-wav-" + std::to_string(::getpid()) + ".wav");
    std::string error;
    ASSERT_TRUE(engine::WavFile::Write(path, clip, error)) << error;
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);

    // A 44-byte header, then two bytes per sample, so sample i starts at 44 + 2 * i.
    ASSERT_EQ(bytes.size(), 44u + 2u * clip.samples.size());
    EXPECT_EQ(std::string(bytes.data(), 4), "RIFF");
    EXPECT_EQ(std::string(bytes.data() + 8, 8), "WAVEfmt ");
    EXPECT_EQ(Read(bytes, 22, 2), 1u) << "mono";
    EXPECT_EQ(Read(bytes, 24, 4), 22050u);
    EXPECT_EQ(Read(bytes, 34, 2), 16u);
    EXPECT_EQ(Read(bytes, 40, 4), 10u);
    EXPECT_EQ(static_cast<int16_t>(Read(bytes, 46, 2)), 32767);
    EXPECT_EQ(static_cast<int16_t>(Read(bytes, 48, 2)), -32767);
    EXPECT_EQ(static_cast<int16_t>(Read(bytes, 50, 2)), 32767) << "out-of-range samples are clamped";
}

TEST(WavFile, SaysWhyItCannotWrite) {
    std::string error;
    EXPECT_FALSE(engine::WavFile::Write("/nonexistent-folder/x.wav", engine::SoundClip{}, error));
    EXPECT_NE(error.find("/nonexistent-folder/x.wav"), std::string::npos);
}

}  // namespace
