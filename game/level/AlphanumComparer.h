#pragma once

#include <string_view>

namespace game {

// Natural order of level names: runs of digits compare as numbers, everything else as text, so
// "Level 2" comes before "Level 10" and "Level 10" before "Level 10b".
class AlphanumComparer {
  public:
    // -1, 0 or 1. Text chunks compare as a reader would: letters first without regard to case, then
    // lower case before upper case at the first letter that differs only in case.
    static int Compare(std::string_view x, std::string_view y);

    // The text-chunk comparison on its own.
    static int CompareText(std::string_view x, std::string_view y);
    // Digit chunks as numbers; runs too long for a 32-bit int still compare by value.
    static int CompareNumbers(std::string_view x, std::string_view y);

  private:
    // Both characters are digits, or neither is.
    static bool InChunk(char ch, char otherCh);
    static std::string_view NextChunk(std::string_view text, size_t& position);
};

}  // namespace game
