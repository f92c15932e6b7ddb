#pragma once

#include <string>
#include <vector>

namespace engine {

// One problem in a content file: which file, where in it (a JSON pointer such as
// "/objects/2/components/0/speed"), the line where known, and what is wrong.
struct ContentError {
    std::string file;
    std::string path;
    int line = 0;
    std::string message;

    std::string ToString() const;
};

using ContentErrors = std::vector<ContentError>;

std::string FormatErrors(const ContentErrors& errors);

}  // namespace engine
