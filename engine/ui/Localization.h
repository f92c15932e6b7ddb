#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/scene/ContentError.h"
#include "engine/ui/LocalizationTable.h"

namespace engine {

class ContentLibrary;

// The game's texts in the current language, with named tokens: a text such as
// "LEVEL {CURRENT_LEVEL}" shows the token's current value, set beforehand with
// SetToken("CURRENT_LEVEL", ...). A missing key shows the key itself and a
// token nobody set stays as written; each is logged once, naming the key or
// token, so typos show up.
class Localization {
  public:
    static constexpr const char* kDefaultTable = "localization/en";

    Localization();
    ~Localization();
    Localization(const Localization&) = delete;
    Localization& operator=(const Localization&) = delete;

    static Localization* Current();

    // Reads a table file (e.g. "localization/en"); false with the problems.
    bool Load(ContentLibrary& content, const std::string& path, ContentErrors& errors);
    void SetTable(std::shared_ptr<const LocalizationTable> table);

    void SetToken(std::string_view name, std::string value);
    void SetToken(std::string_view name, int value) { SetToken(name, std::to_string(value)); }
    // The token's value, or empty when it was never set.
    std::string Token(std::string_view name) const;

    bool HasKey(std::string_view key) const;
    std::string Translate(std::string_view key) const;
    // Fills the tokens of any text.
    std::string Substitute(std::string_view text) const;

  private:
    std::shared_ptr<const LocalizationTable> table_;
    std::unordered_map<std::string, std::string> tokens_;
    mutable std::set<std::string> reported_;
};

}  // namespace engine
