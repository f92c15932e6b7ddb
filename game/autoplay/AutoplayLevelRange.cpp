/*
 * Turns the text of a command-line level selection into index bounds, checks those bounds against
 * the length of the level list and prints them back in the same notation. Both bounds are unset
 * for "all" and both set otherwise. Parsing knows nothing of the list, so FitsList has to pass
 * before the indices are used on one.
 */
#include "game/autoplay/AutoplayLevelRange.h"

#include <charconv>

namespace game {

namespace {

// The whole text must be one non-negative int: "12" gives 12, while "", "12a", "-1" and a number
// too large for int give nothing.
std::optional<int> ReadIndex(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < 0) return std::nullopt;
    return value;
}

}  // namespace

std::optional<AutoplayLevelRange> AutoplayLevelRange::Parse(const std::string& text, std::string& error) {
    if (text == "all") return AutoplayLevelRange();
    const auto dots = text.find("..");
    const auto first = ReadIndex(text.substr(0, dots));
    // "3..7" splits into 3 and 7; a lone "5" has no dots and serves as both ends.
    const auto last = dots == std::string::npos ? first : ReadIndex(text.substr(dots + 2));
    if (!first || !last) {
        error = "--autoplay-levels expects all, an index or a span A..B of level indices, got '" + text + "'";
        return std::nullopt;
    }
    if (*last < *first) {
        error = "--autoplay-levels " + text + " selects no level (the span ends before it starts)";
        return std::nullopt;
    }
    return AutoplayLevelRange(*first, *last);
}

bool AutoplayLevelRange::FitsList(int count, std::string& error) const {
    if (count <= 0) {
        error = "--autoplay-levels " + ToString() + ": the level list is empty";
        return false;
    }
    // Checking the last index is enough, since Parse has ensured 0 <= first <= last.
    if (IsAll() || (last_ && *last_ < count)) return true;
    error = "--autoplay-levels " + ToString() + " is outside the level list (indices 0.." +
            std::to_string(count - 1) + ")";
    return false;
}

std::string AutoplayLevelRange::ToString() const {
    if (IsAll()) return "all";
    if (*first_ == *last_) return std::to_string(*first_);
    return std::to_string(*first_) + ".." + std::to_string(*last_);
}

}  // namespace game
