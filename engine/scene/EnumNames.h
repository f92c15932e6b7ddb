/*
 * Keeps one table of name and value pairs per enum type, so that content can be read by name and
 * values can be turned back into text. Set fills the table; the lookups scan it from the front and
 * find it empty until then.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

// Authored names of an enum's values, registered once through the type registry.
template <typename E>
class EnumNames {
  public:
    // A second call replaces the earlier names rather than adding to them.
    static void Set(std::string typeName, std::vector<std::pair<std::string, E>> values) {
        Table().typeName = std::move(typeName);
        Table().values = std::move(values);
    }
    static const std::string& TypeName() { return Table().typeName; }
    // The match is exact, case included; on failure `out` keeps its value.
    static bool Parse(const std::string& name, E& out) {
        for (const auto& [n, v] : Table().values) {
            if (n == name) {
                out = v;
                return true;
            }
        }
        return false;
    }
    // When two names share a value the first registered one wins; a value 7 without a name gives
    // "7".
    static std::string NameOf(E value) {
        for (const auto& [n, v] : Table().values) {
            if (v == value) return n;
        }
        return std::to_string(static_cast<long long>(value));
    }
    // Every registered value, in registration order.
    static std::vector<E> Values() {
        std::vector<E> values;
        for (const auto& [n, v] : Table().values) values.push_back(v);
        return values;
    }
    static std::string List() {
        std::string list;
        for (const auto& [n, v] : Table().values) {
            if (!list.empty()) list += ", ";
            list += "\"" + n + "\"";
        }
        return list.empty() ? "(no registered names)" : list;
    }

  private:
    struct Data {
        std::string typeName;
        std::vector<std::pair<std::string, E>> values;
    };
    static Data& Table() {
        static Data data;
        return data;
    }
};

}  // namespace engine
