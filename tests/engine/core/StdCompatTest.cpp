/*
 * Runs the portable float conversions beside std::to_chars and std::from_chars on the same input
 * and requires matching results. Writing is compared by value, as the spelling may differ, while
 * parsing must agree in error code, stopping point and the bits of the result. The standard
 * versions serve as the reference, so these tests need a standard library that has them for
 * floating-point types.
 */
#include "engine/core/StdCompat.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

// The browser build writes and reads the preferences' floats with the portable versions: they must
// give what the standard library gives here.
TEST(StdCompatTest, PortableFloatTextIsTheShortestThatReadsBackExactly) {
    // Includes both zeros, the largest float and values near the smallest, where digits are easily
    // lost.
    const std::vector<float> values = {0.1f,      1.f,        -0.f,          0.f,      0.6f,
                                       1.f / 3.f, 123456.79f, 1e10f,         -2.5e-7f, 1e-38f,
                                       1e-45f,    16.f,       3.4028235e38f, 100000.f, 7.0e-5f};
    for (const float value : values) {
        SCOPED_TRACE(value);
        char portable[32];
        char standard[32];
        const auto p = PortableFloatToChars(portable, portable + sizeof portable, value);
        const auto s = std::to_chars(standard, standard + sizeof standard, value);
        ASSERT_EQ(p.ec, std::errc());
        // The text is not taken to be null-terminated, so its end comes from the returned pointer.
        const std::string text(portable, p.ptr);
        // Comparing bits tells -0 from 0, which == would not.
        EXPECT_EQ(std::bit_cast<uint32_t>(std::strtof(text.c_str(), nullptr)),
                  std::bit_cast<uint32_t>(value));
        // The same decimal number, whatever its spelling ("1e+10" or "10000000000").
        EXPECT_EQ(std::strtod(text.c_str(), nullptr),
                  std::strtod(std::string(standard, s.ptr).c_str(), nullptr))
            << text << " vs " << std::string(standard, s.ptr);
    }
}

TEST(StdCompatTest, PortableFloatTextSaysWhenTheBufferIsTooSmall) {
    // The shortest text, 0.33333334, needs ten characters.
    char buffer[4];
    EXPECT_EQ(PortableFloatToChars(buffer, buffer + sizeof buffer, 1.f / 3.f).ec, std::errc::value_too_large);
}

TEST(StdCompatTest, PortableFloatParsingTakesWhatFromCharsTakes) {
    // Many of these are valid only in part: "1e3x" stops before the x, "1e" after the 1, and
    // "0x10" after the 0. A leading plus or space is refused, although strtod would take it.
    const std::vector<std::string> texts = {"1.5",  "-2",  "0.1", ".5", "1e3x",  "1e",  "7 ",
                                            "+1",   " 1",  "",    "-",  "--1",   "abc", "0x10",
                                            "-0x8", "inf", "-0",  "1.", "3.4e38"};
    for (const std::string& text : texts) {
        SCOPED_TRACE("\"" + text + "\"");
        // Both start from the same odd value, because from_chars leaves its output alone on
        // failure; the bit comparison below then shows whether the portable version does too.
        double portable = -99.0;
        double standard = -99.0;
        const auto p = PortableFloatFromChars(text.data(), text.data() + text.size(), portable);
        const auto s = std::from_chars(text.data(), text.data() + text.size(), standard);
        EXPECT_EQ(p.ec, s.ec);
        EXPECT_EQ(p.ptr - text.data(), s.ptr - text.data());
        EXPECT_EQ(std::bit_cast<uint64_t>(portable), std::bit_cast<uint64_t>(standard));
    }
}

}  // namespace
}  // namespace engine
