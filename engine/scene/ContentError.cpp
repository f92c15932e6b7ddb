/*
 * Formats content errors for people to read, one per row, such as "a: /objects/2: bad value".
 */
#include "engine/scene/ContentError.h"

namespace engine {

std::string ContentError::ToString() const {
    std::string text = file;
    if (line > 0) text += ":" + std::to_string(line);
    text += ": ";
    if (!path.empty()) text += path + ": ";
    text += message;
    return text;
}

std::string FormatErrors(const ContentErrors& errors) {
    std::string text;
    for (const auto& e : errors) {
        if (!text.empty()) text += '\n';
        text += e.ToString();
    }
    return text;
}

}  // namespace engine
