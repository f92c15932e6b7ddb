#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/autoplay/AutoplayAttempt.h"

namespace game {

// Every attempt of a bot run: appended to the report file as it ends (one JSON line each), printed as a
// table at the end, and judged: the run succeeds when every level it played was won at least once
// without a revive.
class AutoplayReport {
  public:
    // Opens the report file (truncated) when a path is given; `error` says why it cannot be written.
    bool Open(const std::filesystem::path& path, std::string& error);
    // Whether the file could be written, checked without writing anything.
    static bool CanWrite(const std::filesystem::path& path, std::string& error);

    void Add(const AutoplayAttempt& attempt);
    const std::vector<AutoplayAttempt>& Attempts() const { return attempts_; }

    // The levels (by index) that were played but never won cleanly.
    std::vector<int> LevelsNotWonCleanly() const;
    bool Succeeded() const { return !attempts_.empty() && LevelsNotWonCleanly().empty(); }
    std::string Table() const;

  private:
    std::vector<AutoplayAttempt> attempts_;
    std::ofstream file_;
};

}  // namespace game
