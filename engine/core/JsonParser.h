#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// Parses JSON text from files that players and content authors can edit by hand: saves, scenes,
// prefabs, settings. Every failure comes back as a readable message, never as an exception: bad
// syntax, a number no double can hold ("1e400"), and nesting deeper than a limit, because whatever
// walks a tree of a hundred thousand nested arrays afterwards (printing it, copying it, building
// objects from it) would run out of stack.
class JsonParser {
  public:
    // Far deeper than any file of ours: a scene object inside a prefab inside a child list takes a
    // handful of levels, not hundreds.
    static constexpr int kMaxDepth = 200;

    struct Failure {
        // What is wrong, without the JSON library's internal exception id.
        std::string message;
        // 1-based line of the place where reading stopped.
        int line = 0;
        // JSON pointer of the value being read there ("/objects/2/position/0"), "" at the top.
        std::string path;
    };

    static std::optional<nlohmann::json> Parse(std::string_view text, Failure& failure,
                                               int maxDepth = kMaxDepth);
};

}  // namespace engine
