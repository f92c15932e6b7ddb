#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Top-level JSON arrays, read and written through a wrapper object with one key
// "array". Elements are any type the JSON library converts (numbers, strings,
// bools, and nested vectors of them).
class JsonHelper {
  public:
    template <typename T>
    struct Wrapper {
        std::vector<T> array;
    };

    // std::invalid_argument naming the problem for text that is not an array of T.
    template <typename T>
    static std::vector<T> getJsonArray(const std::string& json) {
        const nlohmann::json document = nlohmann::json::parse("{ \"array\": " + json + "}", nullptr, false);
        if (document.is_discarded()) throw std::invalid_argument("getJsonArray: not valid JSON: " + json);
        try {
            Wrapper<T> wrapper{document.at("array").get<std::vector<T>>()};
            return wrapper.array;
        } catch (const nlohmann::json::exception& e) {
            throw std::invalid_argument(std::string("getJsonArray: ") + e.what());
        }
    }
    // Compact: {"array":[...]}.
    template <typename T>
    static std::string arrayToJson(const std::vector<T>& array) {
        const Wrapper<T> wrapper{array};
        return nlohmann::json{{"array", wrapper.array}}.dump();
    }
};

}  // namespace engine
