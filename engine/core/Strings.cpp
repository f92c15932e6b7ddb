/*
 * Cuts off the tail of a string by searching from its end: '/' in "a/b/c" gives "/c".
 */
#include "engine/core/Strings.h"

#include <stdexcept>

namespace engine {

std::string Strings::SubstringAfterLastIndexOf(const std::string& s, char character) {
    const size_t at = s.rfind(character);
    if (at == std::string::npos) {
        throw std::invalid_argument(std::string("SubstringAfterLastIndexOf: '") + character +
                                    "' does not occur in \"" + s + "\"");
    }
    return s.substr(at);
}

}  // namespace engine
