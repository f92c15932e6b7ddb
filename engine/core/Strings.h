#pragma once

#include <string>

namespace engine {

class Strings {
  public:
    // The tail of `s` from the last `character` on, that character included;
    // std::invalid_argument when it does not occur.
    static std::string SubstringAfterLastIndexOf(const std::string& s, char character);
};

}  // namespace engine
