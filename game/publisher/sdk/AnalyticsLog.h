#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

// The SDK simulator's analytics sink: every event becomes one JSON object on
// its own line of analytics.jsonl in the data directory, appended and flushed
// at once so that a crash loses nothing already reported. The latest events
// are also kept in memory for tests and the debug tools.
class AnalyticsLog {
  public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr size_t kMemoryLimit = 256;

    // Empty: events are kept in memory only.
    void SetDirectory(const std::filesystem::path& directory);
    const std::filesystem::path& FilePath() const { return file_; }

    // Appends one event (a JSON object).
    void Append(const nlohmann::json& event);

    const std::deque<nlohmann::json>& Recent() const { return recent_; }
    size_t TotalAppended() const { return total_; }

  private:
    void Write(const std::string& line);

    std::filesystem::path file_;
    std::deque<nlohmann::json> recent_;
    size_t total_ = 0;
    bool warned_ = false;
};

}  // namespace game
