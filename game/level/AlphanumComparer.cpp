/*
 * Orders strings by walking both in step, one chunk at a time, where a chunk is a run of digits or
 * a run of other characters. Compare cuts the chunks with NextChunk and stops at the first pair
 * that differs, using CompareNumbers when both are digits and CompareText otherwise.
 */
#include "game/level/AlphanumComparer.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>

namespace game {

namespace {

bool IsDigit(char ch) {
    // The cast is needed because std::isdigit is undefined for negative values, which a plain char
    // can hold.
    return std::isdigit(static_cast<unsigned char>(ch)) != 0;
}

char Lower(char ch) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
}

int Sign(long long value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// A run of zeros becomes empty, so it counts as shorter than any non-zero number.
std::string_view WithoutLeadingZeros(std::string_view digits) {
    const size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view{} : digits.substr(first);
}

}  // namespace

bool AlphanumComparer::InChunk(char ch, char otherCh) {
    return IsDigit(ch) == IsDigit(otherCh);
}

std::string_view AlphanumComparer::NextChunk(std::string_view text, size_t& position) {
    const size_t start = position;
    // The position must be inside the text. The first character always matches itself, so each
    // call consumes at least one character and the loop in Compare ends.
    const char first = text[position];
    while (position < text.size() && InChunk(text[position], first)) ++position;
    return text.substr(start, position - start);
}

int AlphanumComparer::CompareNumbers(std::string_view x, std::string_view y) {
    int32_t a = 0;
    int32_t b = 0;
    const auto parsedA = std::from_chars(x.data(), x.data() + x.size(), a);
    const auto parsedB = std::from_chars(y.data(), y.data() + y.size(), b);
    // Leading zeros don't count: "007" and "7" give 0, so different strings can compare as equal.
    if (parsedA.ec == std::errc{} && parsedB.ec == std::errc{}) return Sign(static_cast<long long>(a) - b);
    // A run beyond 32 bits: the longer number (without leading zeros) is the larger.
    const std::string_view trimmedX = WithoutLeadingZeros(x);
    const std::string_view trimmedY = WithoutLeadingZeros(y);
    if (trimmedX.size() != trimmedY.size()) return trimmedX.size() < trimmedY.size() ? -1 : 1;
    // For digit runs of equal length, character order is the same as numeric order.
    return Sign(trimmedX.compare(trimmedY));
}

int AlphanumComparer::CompareText(std::string_view x, std::string_view y) {
    const size_t common = std::min(x.size(), y.size());
    for (size_t i = 0; i < common; ++i) {
        if (Lower(x[i]) != Lower(y[i])) return Lower(x[i]) < Lower(y[i]) ? -1 : 1;
    }
    // Length decides before case does: "abC" comes before "abcd" because it is shorter.
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    for (size_t i = 0; i < common; ++i) {
        // Same letters, different case: lower case first.
        if (x[i] != y[i]) return std::islower(static_cast<unsigned char>(x[i])) ? -1 : 1;
    }
    return 0;
}

int AlphanumComparer::Compare(std::string_view x, std::string_view y) {
    size_t positionX = 0;
    size_t positionY = 0;
    while (positionX < x.size()) {
        if (positionY >= y.size()) return 1;
        const std::string_view chunkX = NextChunk(x, positionX);
        const std::string_view chunkY = NextChunk(y, positionY);
        const bool numbers = IsDigit(chunkX.front()) && IsDigit(chunkY.front());
        // A digit chunk against a text chunk is compared as text, so "10" comes before "b".
        const int result = numbers ? CompareNumbers(chunkX, chunkY) : CompareText(chunkX, chunkY);
        if (result != 0) return result;
    }
    return positionY < y.size() ? -1 : 0;
}

}  // namespace game
