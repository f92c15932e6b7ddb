#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class ContentReader;

// The texts of one language by key ("Hud/Level"), read from a file under
// content/localization/. Nested objects name keys by path, so
// {"Hud": {"Level": "LEVEL {CURRENT_LEVEL}"}} and {"Hud/Level": "..."} mean the same.
class LocalizationTable {
  public:
    static std::shared_ptr<const LocalizationTable> Read(const nlohmann::json& document,
                                                         ContentReader& reader);

    const std::string* Find(std::string_view key) const;
    size_t Size() const { return entries_.size(); }
    void Set(std::string key, std::string text) { entries_[std::move(key)] = std::move(text); }

  private:
    void ReadObject(const nlohmann::json& object, const std::string& prefix, ContentReader& reader);

    std::unordered_map<std::string, std::string> entries_;
};

}  // namespace engine
